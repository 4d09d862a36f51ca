#pragma once

#include "Cells.h"
#include "ScriptedLibrary.h"

// Scripts the fake's texts with a zero character inside: a text cell of 256
// holds one, where the window's text ends. The code's text and the receive
// status's (7) read "OK" up to it, and the reply's characters "A", so no
// output may hold more than the window shows, nor a zero byte.
inline void scriptTextsWithAZeroInside()
{
    const TCellBuffer withZeroInside = cells({'O', 'K', 256, 'X'});
    ScriptedLibrary::Script &script = ScriptedLibrary::script();
    script.texts[0] = withZeroInside;
    script.rxStatus = 7;
    script.texts[7] = withZeroInside;
    script.reply = cells({'A', 0, 'B', 'C'});
}
