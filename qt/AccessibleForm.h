#pragma once

// Makes assistive technology see the test window as a frame named by its
// caption. A plain top-level widget is reported as a filler, so a screen
// reader would announce no window at all when it gets the focus.
void exposeTheFormAsAFrame();
