#pragma once
// What the edit tests share: the French locale, a shown and active window holding the control,
// and notes taken by events.
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QWidget>
#include <QStringList>

class TLocaleFrancaise
{
public:
    TLocaleFrancaise() : FAvant(QLocale()) { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    ~TLocaleFrancaise() { QLocale::setDefault(FAvant); }

private:
    QLocale FAvant;
};

// A window shown and active, so that a focused control can show its tip.
class TFenetreEssai : public QWidget
{
public:
    TFenetreEssai()
    {
        resize(420, 240);
        move(20, 20);
    }
    void Montrer(QWidget* AFocus = nullptr)
    {
        show();
        activateWindow();
        (void)QTest::qWaitForWindowActive(this, 2000);
        if (AFocus) {
            AFocus->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        }
    }
};

struct TNotesEvenements
{
    QStringList Notes;
    QObject* DernierSender = nullptr;
    void Haut(QObject* ASender) { Notes << QStringLiteral("haut"); DernierSender = ASender; }
    void Bas(QObject* ASender) { Notes << QStringLiteral("bas"); DernierSender = ASender; }
    void Change(QObject* ASender) { Notes << QStringLiteral("change"); DernierSender = ASender; }
    void Sortie(QObject* ASender) { Notes << QStringLiteral("sortie"); DernierSender = ASender; }
};
