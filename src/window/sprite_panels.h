// The sprite panels over the table view (quit, results, history, settings, stakes) have no
// controls of their own: the table view hands them its presses and pointer movements, in view
// pixels, and they test the pointer against their click areas.
#pragma once

// The quit confirmation alone: confirm leaves the table, cancel hides the panel and its two
// buttons; nothing while the panel is hidden. The only panel that answers while aiming is off.
void QuitPanelPress(float X, float Y);
// A press with aiming on: the panels' click areas, in the order history, quit, settings,
// results, stakes.
void SpritePanelsPress(float X, float Y);
// A pointer movement with aiming on: the hover looks of the panels' items.
void SpritePanelsHover(float X, float Y);
