#pragma once
// The rows of the list of plannings: one row per data server of the network user base that the
// connected user may see, under a group row telling where the planning last ran (this machine,
// none, other machines). Sorted on FValeurTri, visibility FVisible, parent FParente, a row known
// by its data server.
#include "CommunProduits/Affichage/tablesaff/TableAff.h"
#include "serialisation/types/DeclarationRecord.h"
#include "servers/EntiteAdministrable.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

VW_ENUM(TypeLigneServeurDonnees, uint8_t, LigneCumul, LigneServeur);
VW_ENUM(TypeEtatLocalisationServeurDonnes, uint8_t, SurCePoste, SurAucunPoste, SurAutresPostes);

struct TypeAffServeurDonnees
{
    uint32_t FValeurTri = 0;
    uint32_t FParente = 0;   // the group row of a planning row; 0 for a group row
    bool FVisible = false;
    TypeLigneServeurDonnees FNiveau = TypeLigneServeurDonnees::LigneCumul;
    uint32_t NumeroServeurDonnees = 0;
    QString Nom;   // the planning's system name; the caption of a group row
    TypeEtatServeurAdministre Etat = TypeEtatServeurAdministre::ESA_EteintSansService;
    bool ServiceNTInstalle = false;
    QString IdentifiantServiceWindows;
    QString GUID;
    QString NomPublie;
    QString Localisation;   // DNS name of the machine where the planning last ran
    TypeEtatLocalisationServeurDonnes EtatLocalisation = TypeEtatLocalisationServeurDonnes::SurCePoste;
    QString FichierBase;
    QString FichierBaseComplet;
    QString Administrateur;
};
VW_RECORD(TypeAffServeurDonnees, FValeurTri, FParente, FVisible, FNiveau, NumeroServeurDonnees, Nom, Etat,
          ServiceNTInstalle, IdentifiantServiceWindows, GUID, NomPublie, Localisation, EtatLocalisation, FichierBase,
          FichierBaseComplet, Administrateur)

class TQuiUTI;
struct IGestionBaseUtilisateurs;
struct IGestionServeursAdministres;
struct IInstanciateurParametresServiceNT;

// The columns of the list (0-based).
namespace ColonnesPlannings {
inline constexpr int32_t Nom = 0;
inline constexpr int32_t NomPublie = 1;
inline constexpr int32_t Base = 2;
inline constexpr int32_t Localisation = 3;
inline constexpr int32_t Administrateur = 4;
inline constexpr int32_t Nombre = 5;
} // namespace ColonnesPlannings

class TTableAffServeurDonnees : public TTableAff<TypeAffServeurDonnees>
{
    VW_CLASS(TTableAffServeurDonnees, TTableAff_)
public:
    // ARegistre nil: the console's registry when one is registered, else none. ANomMachineLocale
    // empty: this machine's fully qualified name.
    TTableAffServeurDonnees(IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                            IInstanciateurParametresServiceNT* AInstanciateurParametresServiceNT,
                            IGestionServeursAdministres* ARegistre = nullptr, const QString& ANomMachineLocale = {});
    ~TTableAffServeurDonnees() override;

    // Empties the table and adds a row per data server the connected user may see.
    void Configurer();
    // The group row of that localisation, made on first need.
    uint32_t AjouterCumulSelonEtatLocalisation(TypeEtatLocalisationServeurDonnes ALocalisation);
    // Adds (AArticle 0 or not a row) or updates the row of a data server; AArticle receives its
    // row. Nothing happens when the base has no such data server.
    void AjouterOuModifierLigneServeurDonnees(uint32_t ANumeroServeurDonnees, uint32_t& AArticle);
    // The row of a data server; 0 when none.
    uint32_t ArticleDeServeurDonnees(uint32_t ANumeroServeurDonnees);
    // A planning row (nothing for a group row or an unknown number).
    bool LireLigneServeur(uint32_t AArticle, TypeAffServeurDonnees& AContenu) const;

    // DNS names do not depend on case.
    static TypeEtatLocalisationServeurDonnes Localiser(const QString& ALocalisation, const QString& ANomMachineLocale);
    static QString LibelleCumul(TypeEtatLocalisationServeurDonnes ALocalisation);

    // Every row shows: the groups cannot be folded.
    bool CalculerVisibilite(uint32_t) override { return true; }
    bool CalculerVisibiliteArticle(const TypeAffServeurDonnees&) override { return true; }
    int32_t ComparerArticles(const TypeAffServeurDonnees& A, const TypeAffServeurDonnees& B, int32_t ACol) override;
    QString GetTexteChampStd(uint32_t ANumero, const TypeAffServeurDonnees& AContenu, int32_t ACol) override;
    bool Completer(TypeAffServeurDonnees&, int32_t) override { return false; }
    void FormatCumulStd(uint32_t ANumeroArticle, const TypeAffServeurDonnees& AContenu,
                        TypeOptionsAffichageCumul& AOptions) override;
    uint32_t GetNumeroArticleRef(const TypeAffServeurDonnees& AContenu) override { return AContenu.NumeroServeurDonnees; }

    IGestionBaseUtilisateurs* GestionBase() const { return FGestionBaseUtilisateurs.Get(); }
    IGestionServeursAdministres* Registre() const { return FGestionServeursAdministres.Get(); }
    IInstanciateurParametresServiceNT* InstanciateurParametresServiceNT() const
    {
        return FInstanciateurParametresServiceNT.Get();
    }
    const QString& NomMachineLocale() const { return FNomMachineLocale; }
    // The identifier of the service of a planning; empty without an instanciator.
    QString IdentifiantService(const QString& AGUID) const;

    // The connected user of the base's session; tests give theirs.
    std::function<TQuiUTI*()> FournisseurOperateur;
    TQuiUTI* Operateur() const;
    // How many times the service manager was asked for its services (once per rebuild).
    int64_t NombreRequetesServices() const { return FNombreRequetesServices; }

private:
    // The services of this machine, listed once per rebuild; nullopt outside a rebuild.
    bool ServiceInstalle(const QString& AIdentifiant);
    QString Administrateurs(uint32_t ANumeroServeurDonnees);

    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUtilisateurs;
    RefPtr<IGestionServeursAdministres> FGestionServeursAdministres;
    RefPtr<IInstanciateurParametresServiceNT> FInstanciateurParametresServiceNT;
    QString FNomMachineLocale;
    std::array<uint32_t, 3> FNumerosArticlesCumul{};
    std::optional<QSet<QString>> FServices;
    std::optional<QHash<uint32_t, QList<uint32_t>>> FAdministrateurs;   // data server -> its administrators
    int64_t FNombreRequetesServices = 0;
};
