#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

// The error box is modal; answer it as a person would, and note what it said.
// Each box is counted once, however long it stays open.
class ErrorBoxWatcher
{
public:
    ErrorBoxWatcher()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answerOpenBox(); });
        m_poll.start();
    }

    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    int shown = 0;
    int closed = 0;
    // The box is left open until this holds, as a person may take their time.
    std::function<bool()> closeWhen = [] { return true; };

private:
    void answerOpenBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box != m_open) {
            m_open = box;
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            ++shown;
        }
        if (closeWhen()) {
            box->accept();
            m_open = nullptr;
            ++closed;
        }
    }

    QTimer m_poll;
    QMessageBox *m_open = nullptr;
};
