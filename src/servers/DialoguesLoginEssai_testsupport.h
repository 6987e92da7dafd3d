#pragma once
// An identification dialog that a test answers: the test user's login and password, or, when the
// test gives a list of passwords, the next one (and a cancel once the list is empty); it counts
// the questions and never creates a user.
#include "servers/LoginServeurAdministre.h"
#include <QStringList>

class TDialoguesLoginEssai : public TAvecInterfaces<TObjetInterfacable, IDialoguesLoginServeur>
{
    VW_CLASS(TDialoguesLoginEssai, TObjetInterfacable)
public:
    TDialoguesLoginEssai() : inherited(true) {}
    bool DemanderLoginEtMotDePasse(const QString&, const QString&, const QString&, QString& ALogin, QString& AMotDePasse) override
    {
        ++Demandes;
        if (AvecListe) {
            if (MotsDePasse.isEmpty()) return false;
            AMotDePasse = MotsDePasse.takeFirst();
        } else {
            AMotDePasse = MotDePasse;
        }
        ALogin = Login;
        return true;
    }
    bool SaisirNouvelUtilisateur(const QString&, const QString&, int32_t, const TypeOptionsGenerationMotDePasse&, QString&,
                                 QString&, QString&, QString&) override
    {
        return false;
    }
    QString Login = QStringLiteral("Marie.Dupont");
    QString MotDePasse = QStringLiteral("Été 2024!");
    bool AvecListe = false;   // true: the passwords of MotsDePasse in turn
    QStringList MotsDePasse;
    int32_t Demandes = 0;
};
