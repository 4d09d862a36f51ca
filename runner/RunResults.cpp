/*
 * Gives each verdict its lower-case word, and any other value an empty text.
 */
#include "RunResults.h"

const char *verdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Pass: return "pass";
    case Verdict::Fail: return "fail";
    case Verdict::Interrupted: return "interrupted";
    }
    return "";
}
