#include "AccessibleForm.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *accessibleForm(const QString &className, QObject *object)
{
    if (className != QLatin1String("TForm1") || !object || !object->isWidgetType())
        return nullptr;
    // Qt names a window's accessible object after the window's title.
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
}

} // namespace

void exposeTheFormAsAFrame()
{
    QAccessible::installFactory(accessibleForm);
}
