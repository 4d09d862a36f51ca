#pragma once

// The calls a step makes: one of the library's, or a wait.
enum class Call { Version, Init, SetConfig, GetConfig, Send, Wait, Done };

// "send", as the sequence file names the call.
const char *callName(Call call);
