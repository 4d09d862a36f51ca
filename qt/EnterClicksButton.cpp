#include "EnterClicksButton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

bool isPlainEnter(const QKeyEvent &key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

bool EnterClicksButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    auto *button = qobject_cast<QPushButton *>(watched);
    if (!button || !isPlainEnter(key))
        return false;
    // One press is one click, as with Space: a held-down Enter must not send
    // a message for every repeat of the key.
    if (!key.isAutoRepeat())
        button->click();
    return true;
}
