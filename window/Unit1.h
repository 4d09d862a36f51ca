/*
 * Declares the Qt window whose handlers are spread over several source files by task. Handlers
 * read the edits into program state kept outside the class, call the library and write the outcome
 * to labels and panels. The class itself keeps the control pointers and one flag.
 */
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>

class CaptionLabel;
class CaptionPanel;
class QLineEdit;
class QPushButton;
class QTimer;

// The test window: fields for the line parameters and a message, a button
// for each library call, and the places where codes, texts and the reply
// are shown.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // These pointers are unset until createControls runs in the constructor. The controls are
    // children of the form, so Qt deletes them with it.
    CaptionLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    CaptionLabel *Label9, *Label10, *Label11, *Label12, *Label13, *Label14, *Label15;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton *Button7;
    QLineEdit *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11;
    CaptionPanel *Panel1;
    QPushButton *Button8;
    CaptionPanel *Panel2, *Panel3, *Panel4;
    QTimer *Timer1;

public slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Timer1Timer();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void setTabOrder();
    void connectHandlers();
    void runGuarded(const std::function<void()> &handler);
    // Reads in list order and returns false at the first faulty field; callers must then skip
    // their library call.
    bool readFields(std::initializer_list<std::pair<QLineEdit *, uint32_t *>> fields);
    void exchange();
    void showClosedState();

    // Set at the first showing, so that the window is centred once.
    bool m_centred = false;
};
