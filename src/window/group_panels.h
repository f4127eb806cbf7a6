// The ball-group panels: two strips of seven balls beside the avatars, shown once the groups are
// decided; each ball of a group greys out in the shot in which it is pocketed.
#pragma once

// Brings the panels up to date at the end of a shot: hidden on the open table; painted in
// colour when the groups have just been decided (GroupPanelState 1, which becomes 2); then the
// balls of the shot's pocketed list greyed out on the panel of the group's owner.
void UpdateGroupPanels();
