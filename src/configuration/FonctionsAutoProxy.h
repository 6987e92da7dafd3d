#pragma once
// The native part of the script helpers (name resolution, the machine's address), bounded: a
// script may not spend its time limit, or more, in the resolver.
#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>

class TFonctionsNativesAutoProxy : public QObject
{
    Q_OBJECT
public:
    explicit TFonctionsNativesAutoProxy(std::chrono::steady_clock::time_point ALimite) : FLimite(ALimite) {}

    Q_INVOKABLE QString resoudre(const QString& ANom);
    Q_INVOKABLE QString adresseMachine();

    static constexpr int32_t ResolutionsMax = 32;

private:
    std::chrono::steady_clock::time_point FLimite;
    int32_t FResolutions = 0;
};
