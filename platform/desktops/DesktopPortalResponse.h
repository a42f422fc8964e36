#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

// Waits for the Response signal of one portal Request object.
class PortalResponse : public QObject {
    Q_OBJECT
public:
    // Listens for the Response of the Request at path (more than one path
    // may be listened to; the first answer counts).
    void Listen(QDBusConnection bus, const QString& path);

    bool hasAnswer() const { return answered_; }
    uint code() const { return code_; }

signals:
    void answered();

private slots:
    void OnResponse(uint code, const QVariantMap& results);

private:
    bool answered_ = false;
    uint code_ = 2;
};
