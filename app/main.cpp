#include "Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/morv2744.xpm")));
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
