/*
 * Looks up a call's printable name in the call kind table.
 */
#include "Sequence.h"

#include "CallKinds.h"

const char *callName(Call call)
{
    return callKind(call).name;
}
