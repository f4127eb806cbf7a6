// Pictures that the window forms hold from their design rather than through the picture-id
// tables: the skinned frame, its close and minimise looks and the window icon, the player card
// and the notice dialog, the ready marks and the clock picture. They are stored with the other
// resource pictures, under the type kDesignPictureType, and are used the same way:
//   SaveResourceToFile(kFrameSkin, kDesignPictureType, AppPath + "/tmp.png"), load, delete.
// Every one is a 32-bit PNG (transparent where the form behind should show). Sizes are pixels.
// Pictures of controls that the small layout scales come twice: the full-size look and one
// drawn for the 0.78125 layout (the "Small" names).
#pragma once

namespace design_pictures {

inline constexpr const char* kDesignPictureType = "DESIGN";

// Skinned window frame.
inline constexpr int kFrameSkin = 1001;      // 46 x 220 nine-slice skin: 8-pixel borders, 20-pixel title strip
inline constexpr int kWindowIcon = 1002;     // 32 x 32 window icon (shown at 16 x 16 in the title strip)
inline constexpr int kCloseNormal = 1011;    // 16 x 16 close button: normal, hover, pressed
inline constexpr int kCloseHover = 1012;
inline constexpr int kClosePressed = 1013;
inline constexpr int kMinimiseNormal = 1014;  // 16 x 16 minimise button: normal, hover, pressed
inline constexpr int kMinimiseHover = 1015;
inline constexpr int kMinimisePressed = 1016;

// Player card (PicInformation): background behind the captions Label10(0..8) and values Inf(0..8).
inline constexpr int kPlayerCard = 1021;       // 220 x 329
inline constexpr int kPlayerCardSmall = 1022;  // 172 x 257

// Notice dialog (frmOtherExit): background and its two 70 x 30 buttons.
inline constexpr int kNoticeDialog = 1031;             // 320 x 180
inline constexpr int kNoticeQuitNormal = 1032;         // imgOK, "退出游戏": normal, hover, pressed
inline constexpr int kNoticeQuitHover = 1033;
inline constexpr int kNoticeQuitPressed = 1034;
inline constexpr int kNoticeLobbyNormal = 1035;        // imgCancel, "返回大厅": normal, hover, pressed
inline constexpr int kNoticeLobbyHover = 1036;
inline constexpr int kNoticeLobbyPressed = 1037;

// Ready marks OK(0) and OK(1), both the same picture.
inline constexpr int kReadyMark = 1041;       // 56 x 40
inline constexpr int kReadyMarkSmall = 1042;  // 44 x 31

// The continue clock's picture Time_Img.
inline constexpr int kClockPicture = 1051;       // 81 x 38
inline constexpr int kClockPictureSmall = 1052;  // 63 x 30

}  // namespace design_pictures
