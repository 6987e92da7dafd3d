#pragma once
// The servers of other machines that the console administers over TCP, and whether it runs in
// that remote mode: kept in the application's own parameter file, told to subscribers on each
// change. Identifiers are made at each reading and hold for the run only.
#include "application/TraitementDiffere.h"
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "communication/InvocateurMultiple.h"
#include "core/ObjetInterfacable.h"
#include "network/UtilitairesWinsock.h"
#include "serialisation/invocation/DeclarationService.h"
#include <QList>
#include <QString>
#include <cstdint>

VW_RESOURCESTRING_EXTERNE(SServeurAdministreADistanceIntrouvable);

struct TypeServeurAdministreADistance
{
    QString Identifiant;
    QString AdresseServeur;
    uint16_t PortServeur = 0;
    QString Nom;
    QString Description;
    TypeAdresseWinsock AdresseIPRetenue;   // family 0: none
};

#define VW_SERVICE_IAbonneListeServeursAdministresADistance(METHODE)                          \
    METHODE(void, SurAjoutServeurAdministreADistance, (const QString&, AIdentifiant))          \
    METHODE(void, SurModificationServeurAdministreADistance, (const QString&, AIdentifiant))   \
    METHODE(void, SurSuppressionServeurAdministreADistance, (const QString&, AIdentifiant))
VW_SERVICE_INVOCABLE(IAbonneListeServeursAdministresADistance, "{931D1BB9-C5FA-404F-97E6-6946C39A2DA5}",
                     VW_SERVICE_IAbonneListeServeursAdministresADistance)

struct IListeServeursAdministresADistance : virtual IInterface
{
    VW_INTERFACE(IListeServeursAdministresADistance, "{375DB9FC-994A-450B-ABFD-84B831EA04AC}")
    virtual QList<TypeServeurAdministreADistance> GetServeurs() = 0;
    // Raises "Serveur administre à distance introuvable" for an identifier no entry has.
    virtual TypeServeurAdministreADistance GetServeur(const QString& AIdentifiant) = 0;
    // The entry gets a new identifier, whatever AServeur holds; answers it.
    virtual QString AjouterServeur(const TypeServeurAdministreADistance& AServeur) = 0;
    // A new address or port makes the entry leave the list and come back last, under a new
    // identifier, at the next main-loop step.
    virtual void ModifierServeur(const QString& AIdentifiant, const TypeServeurAdministreADistance& AServeur) = 0;
    virtual void SupprimerServeur(const QString& AIdentifiant) = 0;
    virtual bool GetModeDistant() = 0;
    // Saves only a change.
    virtual void SetModeDistant(bool AModeDistant) = 0;
    virtual QList<uint16_t> GetPortsInterdits() = 0;
    virtual RefPtr<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>> GetInvocateurAbonnes() = 0;
};

class TListeServeursAdministresADistance
    : public TAvecInterfaces<TObjetInterfacable, IListeServeursAdministresADistance>
{
    VW_CLASS(TListeServeursAdministresADistance, TObjetInterfacable)
public:
    static constexpr char NomNoeud[] = "LISTESERVEURSADMINADISTANCE";

    // AGestionTraitementDiffere may be nil in the modes that never change an address or port.
    // Entries that cannot be read are dropped: the former file is set aside first, then the
    // readable ones written.
    TListeServeursAdministresADistance(IPersistanceParametresApplicatif* APersistance,
                                       IGestionTraitementDiffere* AGestionTraitementDiffere,
                                       const QList<uint16_t>& APortsInterdits);

    QList<TypeServeurAdministreADistance> GetServeurs() override { return FServeurs; }
    TypeServeurAdministreADistance GetServeur(const QString& AIdentifiant) override;
    QString AjouterServeur(const TypeServeurAdministreADistance& AServeur) override;
    void ModifierServeur(const QString& AIdentifiant, const TypeServeurAdministreADistance& AServeur) override;
    void SupprimerServeur(const QString& AIdentifiant) override;
    bool GetModeDistant() override { return FModeDistant; }
    void SetModeDistant(bool AModeDistant) override;
    QList<uint16_t> GetPortsInterdits() override { return FPortsInterdits; }
    RefPtr<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>> GetInvocateurAbonnes() override
    {
        return FInvocateur;
    }

private:
    void Lire();
    void Ecrire();
    int32_t Indice(const QString& AIdentifiant) const;

    RefPtr<IPersistanceParametresApplicatif> FPersistance;
    QList<TypeServeurAdministreADistance> FServeurs;
    bool FModeDistant = false;
    QList<uint16_t> FPortsInterdits;
    RefPtr<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>> FInvocateur;
    RefPtr<IGestionTraitementDiffere> FGestionTraitementDiffere;
};

class TTraitementDiffereSuppressionServeur : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereSuppressionServeur, TTraitementDiffere)
public:
    TTraitementDiffereSuppressionServeur(IListeServeursAdministresADistance* AListe, const QString& AIdentifiant);
    bool Executer() override;

private:
    RefPtr<IListeServeursAdministresADistance> FListe;
    QString FIdentifiantServeur;
};

class TTraitementDiffereAjoutServeur : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereAjoutServeur, TTraitementDiffere)
public:
    TTraitementDiffereAjoutServeur(IListeServeursAdministresADistance* AListe, const TypeServeurAdministreADistance& AServeur);
    bool Executer() override;

private:
    RefPtr<IListeServeursAdministresADistance> FListe;
    TypeServeurAdministreADistance FServeur;
};
