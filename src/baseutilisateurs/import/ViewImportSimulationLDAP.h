#pragma once
// The dry run of a directory import and the directory settings it keeps: server, search base,
// account, object classes and filter, saved in an import format with what is sensitive
// enciphered, while the plainer forms written by earlier versions are still read.
#include "baseutilisateurs/import/SourceImportLDAP.h"
#include "baseutilisateurs/import/ViewImportSimulation.h"
#include "security/TypeLoginChiffre.h"
#include <QStringList>

class TSourceImportLDAP;

// The settings of the directory import screen.
class TViewSourceImportLDAP : public TViewImportSource
{
    VW_CLASS(TViewSourceImportLDAP, TViewImportSource)
public:
    TViewSourceImportLDAP() = default;

    TSourceImportLDAP* SourceLDAP() const;
    // A new directory source of these settings, which the view then owns: the entries of any of
    // the chosen classes that match the user's filter. Nothing is sent to the directory yet.
    TSourceImportLDAP* CreerSource();

    const QString& URLServeur() const { return FURLServeur; }
    void SetURLServeur(const QString& AValeur) { FURLServeur = AValeur; }
    const QString& Racine() const { return FRacine; }
    void SetRacine(const QString& AValeur) { FRacine = AValeur; }
    const TypeLoginChiffre& Login() const { return FLogin; }
    void SetLogin(const TypeLoginChiffre& AValeur) { FLogin = AValeur; }
    const TypeMotDePasseChiffre& Pwd() const { return FPwd; }
    void SetPwd(const TypeMotDePasseChiffre& AValeur) { FPwd = AValeur; }
    bool CnxAnonyme() const { return FAnonyme; }
    void SetCnxAnonyme(bool AValeur) { FAnonyme = AValeur; }
    const QStringList& ClasseObjet() const { return FObjet; }
    QStringList& ClasseObjet() { return FObjet; }
    void SetClasseObjet(const QStringList& AValeur) { FObjet = AValeur; }
    const QString& Filtre() const { return FFiltre; }
    void SetFiltre(const QString& AValeur) { FFiltre = AValeur; }
    bool MemoPwd() const { return FMemoPwd; }
    void SetMemoPwd(bool AValeur) { FMemoPwd = AValeur; }
    TypeChiffrementLDAP Chiffrement() const { return FChiffrement; }
    void SetChiffrement(TypeChiffrementLDAP AValeur) { FChiffrement = AValeur; }

private:
    QString FURLServeur;
    QString FRacine;
    TypeLoginChiffre FLogin;
    TypeMotDePasseChiffre FPwd;
    bool FAnonyme = true;
    QStringList FObjet;
    QString FFiltre;   // the user's part of the filter
    bool FMemoPwd = false;
    TypeChiffrementLDAP FChiffrement = TypeChiffrementLDAP::LDAPS;
};

class TViewImportSimulationLDAP : public TViewImportSimulation
{
    VW_CLASS(TViewImportSimulationLDAP, TViewImportSimulation)
public:
    TViewImportSimulationLDAP();

    // A new directory source of the settings; a dry run reads at most NombreLignesASimuler entries.
    void InitSourceImport(bool AEnSimulation) override;
    void LireOptions(const TProprietes& ANoeud) override;
    void EcrireOptions(TProprietes& ANoeud) override;
    void LireOptionsTable(const TProprietes& AProprietes, const QString& ANomTable) override;
    void EcrireOptionsTable(TProprietes& AProprietes, const QString& ANomTable) override;

    TViewSourceImportLDAP* ViewSourceLDAP() const { return dynamic_cast<TViewSourceImportLDAP*>(FViewSource.get()); }
    int32_t VersionProprietes() const { return FVersionProprietes; }

    // The layout written today.
    static constexpr int32_t VersionCourante = 4;

private:
    // A text stored in clear before AVersionChiffree, enciphered from it on; empty when unreadable.
    QString LireTexteVersion(const TProprietes& AProprietes, const QString& ACle, int32_t AVersionChiffree) const;

    int32_t FVersionProprietes = VersionCourante;
};

// The clear text of a scrambled login or password; empty for an empty or damaged value.
QString EnClairSiLisible(const TypeLoginChiffre& AValeur);
QString EnClairSiLisible(const TypeMotDePasseChiffre& AValeur);
