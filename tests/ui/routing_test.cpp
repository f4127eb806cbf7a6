// Mouse routing, z-order layers, capture, Click, focus and keys.
#include <string>
#include <vector>

#include "platform/events/event_pump.h"
#include "platform/events/timer.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

// A form with a container holding an image, and a label and a picture box that overlap.
struct RoutingForm : PixelForm {
  // Members are built in declaration order, so Box has to stay above Inner, which is given Box's
  // address as its container.
  PictureBox Box{this};
  ImageBox Inner{&Box};
  Label Under{this};
  PictureBox Over{this};
  // One log shared by the form and its controls, so a test compares the order of events across all
  // of them and not only the events of each.
  std::vector<std::string> log;

  // In form pixels Box covers 10..110, and Inner, placed relative to Box, covers 30..60. Under
  // spans 120..180 by 10..70 and Over 130..190 by 20..80, so both lie at 130..180 by 20..70. Only
  // Box is switched to pixels; Over keeps its default units, which shows in the coordinates it
  // reports.
  RoutingForm() {
    Box.ScaleMode = vbPixels;
    Box.Move(10, 10, 100, 100);
    Inner.Stretch = true;
    Inner.Move(20, 20, 30, 30);
    Under.Move(120, 10, 60, 60);
    Over.Move(130, 20, 60, 60);
    Record(Box, "Box");
    Record(Inner, "Inner");
    Record(Under, "Under");
    Record(Over, "Over");
    Record(*this, "Form");
  }
  // Entries read name.Event, button, @x,y, in the units of the control that got the event. For
  // Down and Up the number is the button that changed; for Move it is the mask of buttons held, 0
  // for none. The lambdas copy the name because the parameter is gone by the time an event
  // arrives. They also hold this, so the form must stay where it was built. A test that sets one
  // of these handlers again loses that part of the log.
  void Record(Control& c, const std::string& name) {
    c.MouseDown = [this, name](int b, int, float x, float y) {
      log.push_back(name + ".Down" + std::to_string(b) + "@" + std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
    c.MouseUp = [this, name](int b, int, float x, float y) {
      log.push_back(name + ".Up" + std::to_string(b) + "@" + std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
    c.MouseMove = [this, name](int b, int, float x, float y) {
      log.push_back(name + ".Move" + std::to_string(b) + "@" + std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
    c.Click = [this, name] { log.push_back(name + ".Click"); };
  }
};

using RoutingTest = ToolkitTest;

TEST_F(RoutingTest, PressGoesToTheTopmostControlAndToTheParentOnlyOverItsBareArea) {
  RoutingForm f;
  f.Show();
  // Logged as 5,5 since Inner starts at 10 + 20 = 30 and 35 - 30 = 5.
  uitest::ClickAt(f, 35, 35);  // inside Inner, which lies at 30..60 in the form
  uitest::ClickAt(f, 15, 15);  // Box's bare area
  uitest::ClickAt(f, 5, 140);  // the form's bare area
  EXPECT_EQ(f.log, (std::vector<std::string>{"Inner.Down1@5,5", "Inner.Up1@5,5", "Inner.Click", "Box.Down1@5,5",
                                              "Box.Up1@5,5", "Box.Click", "Form.Down1@5,140", "Form.Up1@5,140",
                                              "Form.Click"}));
}

TEST_F(RoutingTest, WindowlessControlsStayBelowWindowedOnesWhateverTheirZOrder) {
  RoutingForm f;
  f.Show();
  // Asks for the reverse of the layering: Under to the front, Over to the back. Over must still
  // win, because a picture box is windowed and a label is not.
  f.Under.ZOrder(0);
  f.Over.ZOrder(1);
  uitest::Press(f, 140, 30);  // where both lie
  uitest::Release(f, 140, 30);
  ASSERT_FALSE(f.log.empty());
  // 140 - 130 = 10 pixels, times 15 twips per pixel, gives 150.
  EXPECT_EQ(f.log.front(), "Over.Down1@150,150");  // a container reports its own units: twips
  // Within one layer ZOrder decides.
  ImageBox a{&f}, b{&f};
  a.Move(0, 120, 20, 20);
  b.Move(0, 120, 20, 20);
  int hitA = 0, hitB = 0;
  a.MouseDown = [&](int, int, float, float) { ++hitA; };
  b.MouseDown = [&](int, int, float, float) { ++hitB; };
  // a and b share one rectangle. The first click reaches b, the later one made; after a.ZOrder(0)
  // the same point reaches a, hence one hit each.
  uitest::ClickAt(f, 5, 125);
  a.ZOrder(0);
  uitest::ClickAt(f, 5, 125);
  EXPECT_EQ(hitB, 1);
  EXPECT_EQ(hitA, 1);
}

TEST_F(RoutingTest, HiddenAndDisabledControlsLetThePointerThrough) {
  RoutingForm f;
  f.Show();
  f.Inner.Visible = false;
  uitest::Press(f, 35, 35);
  // Inner is visible again before the release but disabled, and the release still belongs to Box,
  // which took the press. The second press then tests Enabled alone. Box reports 35 - 10 = 25.
  f.Inner.Visible = true;
  f.Inner.Enabled = false;
  uitest::Release(f, 35, 35);
  uitest::Press(f, 35, 35);
  uitest::Release(f, 35, 35);
  EXPECT_EQ(f.log, (std::vector<std::string>{"Box.Down1@25,25", "Box.Up1@25,25", "Box.Click", "Box.Down1@25,25",
                                              "Box.Up1@25,25", "Box.Click"}));
}

TEST_F(RoutingTest, PressCapturesTheMouseUntilTheRelease) {
  RoutingForm f;
  f.Show();
  uitest::Press(f, 35, 35);
  // Far outside Inner, yet Inner gets it, still measured from its own corner: 180 - 30 = 150 and
  // 140 - 30 = 110.
  uitest::MouseMove(f, 180, 140);
  uitest::Release(f, 180, 140);
  // With the button up the capture is over, so this move goes to what lies under the pointer, the
  // form, with button mask 0.
  uitest::MouseMove(f, 181, 141);
  EXPECT_EQ(f.log, (std::vector<std::string>{"Inner.Down1@5,5", "Inner.Move1@150,110", "Inner.Up1@150,110",
                                              "Form.Move0@181,141"}));
}

TEST_F(RoutingTest, ClickNeedsPressAndReleaseOnTheSameControl) {
  RoutingForm f;
  f.Show();
  uitest::Press(f, 35, 35);
  // The release goes to Inner through the capture, at 15 - 30 = -15.
  uitest::Release(f, 15, 15);  // released over Box: no click for either
  uitest::Press(f, 35, 35, vbRightButton);
  uitest::Release(f, 36, 36, vbRightButton);
  // The right button (2) makes a Click just as the left does, but the middle button (4) gives only
  // Down and Up, even when released on the same spot.
  uitest::Press(f, 35, 35, vbMiddleButton);
  uitest::Release(f, 35, 35, vbMiddleButton);
  EXPECT_EQ(f.log, (std::vector<std::string>{"Inner.Down1@5,5", "Inner.Up1@-15,-15", "Inner.Down2@5,5",
                                              "Inner.Up2@6,6", "Inner.Click", "Inner.Down4@5,5", "Inner.Up4@5,5"}));
}

TEST_F(RoutingTest, TwoButtonsKeepTheCaptureUntilBothAreUp) {
  RoutingForm f;
  f.Show();
  uitest::Press(f, 35, 35);
  // This point is over Box, but the left button still holds the capture, so Inner gets the second
  // press too.
  uitest::Press(f, 15, 15, vbRightButton);
  uitest::Release(f, 15, 15);
  // Only the right button is still down, so the move carries mask 2. No Click follows, since both
  // releases fall outside Inner.
  uitest::MouseMove(f, 16, 16);
  uitest::Release(f, 16, 16, vbRightButton);
  EXPECT_EQ(f.log, (std::vector<std::string>{"Inner.Down1@5,5", "Inner.Down2@-15,-15", "Inner.Up1@-15,-15",
                                              "Inner.Move2@-14,-14", "Inner.Up2@-14,-14"}));
}

TEST_F(RoutingTest, ClickFocusesPictureBoxesAndTextBoxesWhoseKeysThenArrive) {
  PixelForm f;
  PictureBox box{&f};
  TextBox text{&f};
  ImageBox image{&f};
  box.Move(0, 0, 50, 50);
  text.Move(60, 0, 80, 24);
  image.Move(0, 100, 40, 40);
  std::vector<std::string> log;
  box.KeyDown = [&](int& k, int shift) { log.push_back("box" + std::to_string(k) + "/" + std::to_string(shift)); };
  text.KeyDown = [&](int& k, int) { log.push_back("text" + std::to_string(k)); };
  f.KeyDown = [&](int& k, int) { log.push_back("form" + std::to_string(k)); };
  f.Show();
  // No control has been clicked yet, so the form itself receives the key.
  uitest::TypeKey(f, vbKeyEscape);
  uitest::ClickAt(f, 10, 10);
  uitest::TypeKey(f, vbKeyF2, vbShiftMask);
  uitest::ClickAt(f, 10, 110);  // an image takes no focus
  // Still goes to box: the click on the image neither took the focus nor cleared it.
  uitest::TypeKey(f, vbKeyF1);
  uitest::ClickAt(f, 70, 10);
  uitest::TypeKey(f, 'A');
  // Once a control has the focus, the form's own KeyDown stays silent, because KeyPreview is not
  // set here. 113/1 is F2 with Shift.
  EXPECT_EQ(log, (std::vector<std::string>{"form27", "box113/1", "box112/0", "text65"}));
  EXPECT_EQ(f.ActiveControl(), &text);
}

TEST_F(RoutingTest, KeyPreviewShowsKeysToTheFormFirst) {
  PixelForm f;
  PictureBox box{&f};
  box.Move(0, 0, 50, 50);
  std::vector<std::string> log;
  box.KeyDown = [&](int& k, int) { log.push_back("box" + std::to_string(k)); };
  // The key arrives by reference and the form's handler runs first, so setting it to 0 keeps the
  // key from the focused box. That is why no box27 is expected.
  f.KeyDown = [&](int& k, int) {
    log.push_back("form" + std::to_string(k));
    if (k == vbKeyEscape) k = 0;  // swallowed
  };
  f.KeyPreview = true;
  f.Show();
  box.SetFocus();
  uitest::TypeKey(f, vbKeyF1);
  uitest::TypeKey(f, vbKeyEscape);
  EXPECT_EQ(log, (std::vector<std::string>{"form112", "box112", "form27"}));
}

TEST_F(RoutingTest, ControlArrayMembersMadeAtRunTimeReportTheirIndex) {
  PixelForm f;
  ControlArray<ImageBox> buttons{&f};
  buttons(0).Move(0, 0, 20, 20);
  buttons(0).MousePointer = vbSizeAll;
  std::vector<int> clicks;
  // One handler serves the whole array and is told the index; it is set before member 1 exists and
  // must work for it as well.
  buttons.Click = [&](int Index) { clicks.push_back(Index); };
  // A loaded member takes its size and pointer from member 0 but starts hidden, so it has to be
  // moved and shown before it can be clicked.
  ImageBox& second = buttons.Load(1);
  EXPECT_FALSE(second.Visible);
  EXPECT_EQ(second.Width, 20.0f);
  EXPECT_EQ(second.MousePointer, vbSizeAll);
  second.Left = 40;
  second.Visible = true;
  f.Show();
  uitest::ClickAt(f, 45, 5);
  uitest::ClickAt(f, 5, 5);
  EXPECT_EQ(clicks, (std::vector<int>{1, 0}));
  EXPECT_EQ(buttons.UBound(), 1);
  // Index 2 was never loaded, and asking for it throws instead of creating a member.
  EXPECT_THROW(buttons(2), UiError);
}

// A run-time member unloaded from inside one of its own events: the rest of that event is not
// routed to it, it takes no more input, and the index can be loaded again.
TEST_F(RoutingTest, ControlArrayMemberMayUnloadItselfInItsOwnEvents) {
  // log is the exact list of events expected from the first click; events that would follow the
  // unload are absent from it.
  struct Case {
    const char* event;
    bool pumpAfterUnload;  // the handler waits after unloading, as a message box would
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"MouseDown", false, {"Down1"}},
      {"MouseUp", false, {"Down1", "Up1"}},
      {"MouseUp", true, {"Down1", "Up1"}},
      {"Click", false, {"Down1", "Up1", "Click1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + (c.pumpAfterUnload ? " with a pump" : ""));
    PixelForm f;
    ControlArray<PictureBox> tiles{&f};
    tiles(0).Move(0, 0, 20, 20);
    std::vector<std::string> log;
    int formClicks = 0;
    f.Click = [&] { ++formClicks; };
    // Lets the unload happen once only, so that the member loaded again later can go through a
    // full click.
    bool armed = true;
    auto unload = [&](const char* event, int Index) {
      if (!armed || Index != 1 || std::string(event) != c.event) return;
      armed = false;
      tiles.Unload(1);
      if (c.pumpAfterUnload) DoEvents();
    };
    tiles.MouseDown = [&](int Index, int b, int, float, float) {
      // A question mark in the log would show that a button other than the left one was reported.
      log.push_back("Down" + std::to_string(Index) + (b == 1 ? "" : "?"));
      unload("MouseDown", Index);
    };
    tiles.MouseUp = [&](int Index, int, int, float, float) {
      log.push_back("Up" + std::to_string(Index));
      unload("MouseUp", Index);
    };
    tiles.Click = [&](int Index) {
      log.push_back("Click" + std::to_string(Index));
      unload("Click", Index);
    };
    // Use this reference only until the click below, which may unload the member; later code goes
    // through tiles(1).
    PictureBox& member = tiles.Load(1);
    member.Left = 40;
    member.Visible = true;
    f.Show();
    uitest::ClickAt(f, 45, 5);
    EXPECT_EQ(log, c.log);
    EXPECT_FALSE(tiles.Exists(1));
    uitest::ClickAt(f, 45, 5);  // where the member stood: the form's bare area now
    // Exactly one: the rest of the first click must not fall through to the form when the member
    // vanishes in the middle of it.
    EXPECT_EQ(formClicks, 1);
    // The press may have focused the picture box, so unloading it must also clear the form's
    // active control.
    EXPECT_EQ(f.ActiveControl(), nullptr);
    log.clear();
    tiles.Load(1).Left = 40;
    tiles(1).Visible = true;
    uitest::ClickAt(f, 45, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"Down1", "Up1", "Click1"}));
  }
}

TEST_F(RoutingTest, PointerFollowsTheControlUnderIt) {
  PixelForm f;
  PictureBox table{&f};
  table.Move(0, 0, 100, 100);
  Image icon(16, 16, MakeRgba(255, 0, 0));
  const Picture cursor(icon, 3, 4);
  // The pointer is set inside the move event, and the check after that same move expects it, so
  // the form has to choose the pointer after the handler has run.
  table.MouseMove = [&](int, int, float, float) {
    table.MouseIcon = cursor;
    table.MousePointer = vbCustom;
  };
  Label strip{&f};
  strip.Move(120, 0, 50, 20);
  strip.MousePointer = vbSizeAll;
  f.Show();
  uitest::MouseMove(f, 10, 10);
  EXPECT_EQ(f.ShownPointer(), vbCustom);
  EXPECT_EQ(f.ShownPointerPicture().HotX(), 3);
  EXPECT_EQ(f.ShownPointerPicture().HotY(), 4);
  uitest::MouseMove(f, 130, 5);
  EXPECT_EQ(f.ShownPointer(), vbSizeAll);
  // Below strip, which ends at y = 20, and right of table: bare form, so the default pointer
  // returns.
  uitest::MouseMove(f, 130, 50);
  EXPECT_EQ(f.ShownPointer(), vbDefault);
}

TEST_F(RoutingTest, TwipsUntilSwitchedToPixelsWithFloatGeometry) {
  Form f;
  f.BorderStyle = 0;
  f.Width = 3000;
  f.Height = 3000;
  PictureBox box{&f};
  box.Move(150, 300, 1500, 750);  // twips: 10, 20, 100 x 50 pixels
  EXPECT_EQ(box.DrawnRect().x, 10);
  EXPECT_EQ(box.DrawnRect().y, 20);
  EXPECT_EQ(box.DrawnRect().w, 100);
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 3000.0f);
  // Changes only the units reported, not the size: 3000 twips / 15 = 200 pixels.
  f.ScaleMode = vbPixels;
  EXPECT_FLOAT_EQ(f.ScaleWidth(), 200.0f);
  box.Move(0, 81.25f, 100, 10.5f);  // kept unrounded, drawn at whole pixels
  EXPECT_FLOAT_EQ(box.Top, 81.25f);
  EXPECT_EQ(box.DrawnRect().y, 81);
  // The edges are rounded, not the height: 92 - 81 = 11.
  EXPECT_EQ(box.DrawnRect().h, 11);  // bottom edge 91.75 -> 92
  box.ScaleMode = vbPixels;
  float x = -1;
  box.MouseDown = [&](int, int, float X, float) { x = X; };
  f.Show();
  uitest::Press(f, 12, 85);
  // In pixels because box.ScaleMode was switched too; in twips the same press would read 180.
  EXPECT_FLOAT_EQ(x, 12.0f);
  uitest::Release(f, 12, 85);
}

}  // namespace

namespace {

TEST_F(RoutingTest, DragMoveTakesTheReleaseAwayFromTheControl) {
  RoutingForm f;
  f.Show();
  // Replaces the recording handler, so Inner's press is not logged. Its MouseMove and MouseUp
  // still record, which makes their absence from the log the proof that the drag took them.
  f.Inner.MouseDown = [&](int, int, float, float) { f.DragMove(); };
  uitest::Press(f, 35, 35);
  uitest::MouseMove(f, 60, 60);
  uitest::Release(f, 60, 60);
  // An ordinary click afterwards shows that the drag left no capture behind.
  uitest::ClickAt(f, 15, 15);
  EXPECT_EQ(f.log, (std::vector<std::string>{"Box.Down1@5,5", "Box.Up1@5,5", "Box.Click"}));
}

// A notice opened by a timer while the left button is held on the main form: the held press
// ends there, unreleased, and the notice gets the mouse as usual. Window systems deliver that
// release either to the pressed window or to the one under the pointer.
TEST_F(RoutingTest, ModalFormOpenedWhileAButtonIsHeldTakesTheMouseFromTheBlockedForm) {
  for (bool releaseOverNotice : {false, true}) {
    SCOPED_TRACE(releaseOverNotice ? "released over the notice" : "released on the main form");
    RoutingForm f;
    PixelForm notice;
    ImageBox ok{&notice};
    ok.Move(30, 30, 40, 20);  // where Inner lies on the main form
    f.Record(ok, "OK");
    f.Show();
    Timer opener(10);
    opener.OnTimer = [&] {
      // Switched off first because Show(vbModal) does not return until the notice closes, and the
      // timer must not open it a second time.
      opener.SetEnabled(false);
      notice.Show(vbModal);
    };
    int step = 0;
    // Takes one step per tick while the notice is up, and the last step unloads it, which ends the
    // modal loop and lets DoEvents return.
    Timer script(10, [&] {
      if (!notice.Visible) return;
      switch (++step) {
        case 1:  // the other button clicks the notice's control while the left one is still down
          uitest::PostPress(notice, 35, 35, vbRightButton);
          uitest::PostRelease(notice, 35, 35, vbRightButton);
          break;
        case 2: uitest::PostRelease(releaseOverNotice ? static_cast<Form&>(notice) : f, 35, 35); break;
        default: notice.Unload();
      }
    });
    uitest::Press(f, 35, 35);
    opener.SetEnabled(true);
    script.SetEnabled(true);
    Advance(10);
    DoEvents();  // the notice runs its modal loop here
    EXPECT_EQ(step, 3);
    uitest::ClickAt(f, 35, 35);
    // The first Down1 has no matching Up1 from Inner or from OK, wherever the release lands. The
    // last three entries show that the main form takes a whole click again once the notice is
    // gone.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Inner.Down1@5,5", "OK.Down2@5,5", "OK.Up2@5,5", "OK.Click",
                                                "Inner.Down1@5,5", "Inner.Up1@5,5", "Inner.Click"}));
  }
}

}  // namespace
