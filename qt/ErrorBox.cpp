/*
 * Shows a critical message in a modal box and returns only once the box is closed.
 */
#include "ErrorBox.h"

#include <QCoreApplication>
#include <QMessageBox>

void showErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
