#pragma once
// The sender account and the SMTP configuration in an XML parameter file: the element layout
// (also the reference for every other place that keeps these records as XML), and the two
// strategies that keep them in the maker's shared "config.xcfg" or in the application's own
// file. The file holds the scrambled password, secret and tokens: it is private to its owner.
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "application/parametres/StockageFichiers.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "serialisation/xml/DOM.h"
#include <functional>

VW_RESOURCESTRING_EXTERNE(SErreurEcritureParametresSmtp);

void LireInfoExpediteurXml(const TNoeudDOM& ANoeud, TypeInfoExpediteurSmtp& AInfo);
void EcrireInfoExpediteurXml(TNoeudDOM ANoeud, const TypeInfoExpediteurSmtp& AInfo);
// Raises on an "Expiration" of another shape than the 24-character UTC form.
void LireConfigSmtpXml(const TNoeudDOM& ANoeud, TypeConfigSmtp& AConfig);
void EcrireConfigSmtpXml(TNoeudDOM ANoeud, const TypeConfigSmtp& AConfig);
void LireConfigOAuthXml(const TNoeudDOM& ANoeud, TypeConfigOAuthSmtp& AConfig);
void EcrireConfigOAuthXml(TNoeudDOM ANoeud, const TypeConfigOAuthSmtp& AConfig);

QString TexteScenarioOAuth(TypeScenarioOAuth AScenario);
QString TexteGenreAuthentificationSmtp(TypeGenreAuthentificationSmtp AGenre);
// Exact names only; false leaves the value as it was.
bool TexteVersScenarioOAuth(const QString& ATexte, TypeScenarioOAuth& AScenario);
bool TexteVersGenreAuthentificationSmtp(const QString& ATexte, TypeGenreAuthentificationSmtp& AGenre);

// Files written readable and writable by their owner only, whatever the umask.
class TStockageDisquePrive : public TStockageDisque
{
    VW_CLASS(TStockageDisquePrive, TStockageDisque)
public:
    using inherited::inherited;
    bool Ecrire(const QString& AFichier, const QByteArray& AOctets) override;
    bool Copier(const QString& AFichier, const QString& ACopie) override;
};

// Common base of the two strategies: which file, opened again at every call.
class TStrategieParametresSmtpXCFG : public TObjetInterfacable
{
    VW_CLASS(TStrategieParametresSmtpXCFG, TObjetInterfacable)
public:
    static constexpr char NomFichierCommun[] = "config.xcfg";

    TStrategieParametresSmtpXCFG(IInfosPorteeStockageParametresMessagerie* APortee, IDossierSpecial* ADossierSpecial,
                                 IListePersistanceParametresApplicatif* AListe);
    // The shared file's path (its folder made).
    QString CheminFichierCommun() const;

protected:
    // AEcrire: the element ANom is replaced by a new empty one, written by AEcrireNoeud, and the
    // file saved (SErreurEcritureParametresSmtp when it cannot be).
    void EcrireNoeud(const QString& ANom, const std::function<void(TNoeudDOM)>& AEcrireNoeud);
    // The element ANom, else AAncien, under the root, given to ALire; false when neither exists.
    bool LireNoeud(const QString& ANom, const QString& AAncien, const std::function<void(const TNoeudDOM&)>& ALire);

private:
    RefPtr<TPersistanceParametresApplicatif> OuvrirFichier() const;

    RefPtr<IInfosPorteeStockageParametresMessagerie> FPortee;
    RefPtr<IDossierSpecial> FDossierSpecial;
    RefPtr<IListePersistanceParametresApplicatif> FListe;
};

class TStrategieComptesExpediteurXCFG : public TAvecInterfaces<TStrategieParametresSmtpXCFG, IStrategieComptesExpediteur>
{
    VW_CLASS(TStrategieComptesExpediteurXCFG, TStrategieParametresSmtpXCFG)
public:
    TStrategieComptesExpediteurXCFG(IInfosPorteeStockageParametresMessagerie* APortee, IDossierSpecial* ADossierSpecial,
        IListePersistanceParametresApplicatif* AListe)
        : TAvecInterfaces(APortee, ADossierSpecial, AListe)
    {
    }
    TypeComptesExpediteur Lire() override;
    void Ecrire(const TypeComptesExpediteur& AComptes) override;
};

class TStrategieConfigSMTPXCFG : public TAvecInterfaces<TStrategieParametresSmtpXCFG, IStrategieConfigSmtp>
{
    VW_CLASS(TStrategieConfigSMTPXCFG, TStrategieParametresSmtpXCFG)
public:
    TStrategieConfigSMTPXCFG(IInfosPorteeStockageParametresMessagerie* APortee, IDossierSpecial* ADossierSpecial,
        IListePersistanceParametresApplicatif* AListe)
        : TAvecInterfaces(APortee, ADossierSpecial, AListe)
    {
    }
    TypeConfigSmtp Lire() override;
    void Ecrire(const TypeConfigSmtp& AConfig) override;
};
