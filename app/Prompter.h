#pragma once

#include <QString>

class QWidget;

// The program's message boxes, all captioned with the program's title in
// full.
// Commands talk to the user only through this, so tests can answer for them.
class Prompter {
public:
    virtual ~Prompter() = default;
    // A question with the information icon and Yes/No, Yes the default
    // button; true unless No.
    virtual bool AskYesNo(const QString& text) = 0;
    // Information icon, OK.
    virtual void Inform(const QString& text) = 0;
    // Exclamation icon, OK.
    virtual void Warn(const QString& text) = 0;
    // Error icon, OK.
    virtual void Fail(const QString& text) = 0;
};

// Real message boxes over `parent`.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent) : parent_(parent) {}
    bool AskYesNo(const QString& text) override;
    void Inform(const QString& text) override;
    void Warn(const QString& text) override;
    void Fail(const QString& text) override;

private:
    QWidget* parent_;
};
