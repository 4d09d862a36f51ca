#pragma once

#include <QString>

class QWidget;

// The standard error box, titled with the program's name. The message is
// shown as plain text: a library's text or a file's name that looks like
// markup is shown as it is, never rendered.
void showErrorBox(QWidget *parent, const QString &message);
