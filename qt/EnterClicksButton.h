#pragma once

#include <QObject>

// Lets Enter click the focused button, as Space does: the habit of users
// coming from Windows. A QPushButton outside a dialog takes Enter only as an
// auto-default button, and such a button draws itself as the default one
// whenever it has the focus.
class EnterClicksButton : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
