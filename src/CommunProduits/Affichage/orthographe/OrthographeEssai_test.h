#pragma once
// What the spell-checking tests share: a clock that drives the edits' timers, a user dictionary
// folder of their own with the French dictionaries, and a shown, active window.
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "core/system/InfoSysteme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

class TMinuterieFausse;

// Time as the tests make it pass.
struct THorlogeEssai
{
    static inline int64_t Maintenant = 0;
    static inline std::vector<TMinuterieFausse*> Vivantes;
    static void Avancer(int64_t AMs);
};

class TMinuterieFausse final : public TMinuterieEdition
{
public:
    TMinuterieFausse() { THorlogeEssai::Vivantes.push_back(this); }
    ~TMinuterieFausse() override { std::erase(THorlogeEssai::Vivantes, this); }
    void Demarrer(int32_t AMs) override
    {
        FIntervalle = AMs;
        Echeance = THorlogeEssai::Maintenant + AMs;
    }
    void Arreter() override { Echeance = -1; }
    bool Active() const override { return Echeance >= 0; }
    int32_t Intervalle() const override { return FIntervalle; }
    int64_t Echeance = -1;

private:
    int32_t FIntervalle = 0;
};

// Fires every timer that falls due, in order, repeating ones included (as Qt's do).
inline void THorlogeEssai::Avancer(int64_t AMs)
{
    const int64_t fin = Maintenant + AMs;
    for (;;) {
        TMinuterieFausse* prochaine = nullptr;
        for (TMinuterieFausse* m : Vivantes)
            if (m->Echeance >= 0 && m->Echeance <= fin && (!prochaine || m->Echeance < prochaine->Echeance)) prochaine = m;
        if (!prochaine) break;
        Maintenant = prochaine->Echeance;
        prochaine->Echeance += prochaine->Intervalle();
        if (prochaine->SurEcheance) prochaine->SurEcheance();
    }
    Maintenant = fin;
}

// A user dictionary folder holding fr-FR (and the tags asked), the fake timers, and the checker
// of every edit starting with fr-FR.
class TEnvironnementOrthographe
{
public:
    explicit TEnvironnementOrthographe(const QStringList& ATags = {QStringLiteral("fr-FR")})
        : FAvant(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", FDossier.path().toUtf8());
        for (const QString& t : ATags) QDir().mkpath(Spelling() + t);
        GLangueCorrecteur = QStringLiteral("fr-FR");
        RestrictionsApiWindows.SpellCheckerFactoryNonRecense = false;
        DefinirFabriqueMinuteries([] { return std::make_unique<TMinuterieFausse>(); });
    }
    ~TEnvironnementOrthographe()
    {
        DefinirFabriqueMinuteries({});
        GLangueCorrecteur.clear();
        if (FAvant.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", FAvant);
    }
    QString Spelling() const { return GetDossierDictionnairesUtilisateur(); }
    QString Racine() const { return FDossier.path(); }

private:
    QTemporaryDir FDossier;
    QByteArray FAvant;
};

// A shown and active window with an edit and a line edit to take the focus away.
class TFenetreOrthographe : public QWidget
{
public:
    TFenetreOrthographe()
    {
        resize(640, 400);
        move(20, 20);
        Edit = new TVWSpellRichEdit(this);
        Edit->setGeometry(10, 10, 400, 150);
        Autre = new QLineEdit(this);
        Autre->setGeometry(10, 300, 200, 24);
    }
    TVWSpellRichEdit* Montrer()
    {
        show();
        activateWindow();
        (void)QTest::qWaitForWindowActive(this, 2000);
        Edit->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return Edit;
    }
    TVWSpellRichEdit* Edit;
    QLineEdit* Autre;
};
