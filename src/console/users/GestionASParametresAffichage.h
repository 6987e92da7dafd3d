#pragma once
// The display settings of two lists of an administered entity, the users list and the list of
// backups and archives: per column its rank, visibility and width, the users list's sorted
// column and grouping, and the resolution the widths were taken at. Read once from the
// application's parameter file, written back whenever a users page or the backups window closes.
// The controller's entity and a data server's entity share the file's two elements: an entity
// whose user base is not loaded cannot interpret the family columns, and keeps them as they
// stand in the file instead of erasing the other's.
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "core/ObjetInterfacable.h"
#include <functional>
#include <optional>

class TEntiteAdministrable;

inline constexpr char CleListeUtilisateurs[] = "ListeUtilisateurs";
inline constexpr char CleListeSauvegardesEtArchives[] = "{35E21361-99BD-4A3E-85A1-B99117D7A009}";

struct IGestionParamsAffListeUtilisateurs : virtual IInterface
{
    VW_INTERFACE(IGestionParamsAffListeUtilisateurs, "{03B48943-765D-44ED-9447-5D738F0B2399}")
    // Article numbers in the families table of the loaded base (0: none or no base).
    virtual uint32_t GetNumeroFamilleUtiCumul() = 0;
    virtual void SetNumeroFamilleUtiCumul(uint32_t ANumero) = 0;
    virtual uint32_t GetNumeroFamilleUtiCourante() = 0;
    virtual void SetNumeroFamilleUtiCourante(uint32_t ANumero) = 0;
    virtual bool GetFamilleAvecCumul() = 0;
    virtual void SetFamilleAvecCumul(bool AValeur) = 0;
};

// Identifiers, not article numbers, so that the settings outlive a reload of the base.
class TParametresListeUtilisateurs : public TAvecInterfaces<TObjetInterfacable, IGestionParamsAffListeUtilisateurs>
{
    VW_CLASS(TParametresListeUtilisateurs, TObjetInterfacable)
public:
    // ABase: the loaded base of the moment (nil: none).
    explicit TParametresListeUtilisateurs(std::function<TBaseXiUTI*()> ABase) : inherited(false), FBase(std::move(ABase)) {}

    uint32_t GetNumeroFamilleUtiCumul() override { return NumeroDeIdent(IdentFamilleUtiCumul); }
    void SetNumeroFamilleUtiCumul(uint32_t ANumero) override { IdentFamilleUtiCumul = IdentDeNumero(ANumero); }
    uint32_t GetNumeroFamilleUtiCourante() override { return NumeroDeIdent(IdentFamilleUtiCourante); }
    void SetNumeroFamilleUtiCourante(uint32_t ANumero) override { IdentFamilleUtiCourante = IdentDeNumero(ANumero); }
    bool GetFamilleAvecCumul() override { return FamilleAvecCumul; }
    void SetFamilleAvecCumul(bool AValeur) override { FamilleAvecCumul = AValeur; }

    uint32_t IdentFamilleUtiCumul = 0;
    uint32_t IdentFamilleUtiCourante = 0;
    bool FamilleAvecCumul = false;

private:
    uint32_t NumeroDeIdent(uint32_t AIdent);
    uint32_t IdentDeNumero(uint32_t ANumero);
    std::function<TBaseXiUTI*()> FBase;
};

// One column layout per list key.
class TPersonnalisationsUtilisateurASMD : public TPersonnalisationsListes
{
    VW_CLASS(TPersonnalisationsUtilisateurASMD, TPersonnalisationsListes)
public:
    using inherited::inherited;
};

class TGestionASParametresAffichage : public TObjetInterfacable
{
    VW_CLASS(TGestionASParametresAffichage, TObjetInterfacable)
public:
    static constexpr char NomElementUtilisateurs[] = "ParamsAffListeUtilisateurs";
    // The name as the file has always held it.
    static constexpr char NomElementSauvegardes[] = "ParamsAffListeSauvergardes";
    static constexpr int32_t LargeurDefautFamille = 175;

    // Registered in AEntite's dictionary (owned) when there is one. Without ABase the entity's
    // user base of the moment is used. Without a parameter file it neither reads nor writes.
    TGestionASParametresAffichage(TEntiteAdministrable* AEntite, IGestionBaseUtilisateurs* ABase,
                                  IPersistanceParametresApplicatif* AParametres);
    ~TGestionASParametresAffichage() override;

    void ChargerSiNecessaire();
    void Enregistrer();
    // Another list kept in the same file, under its own element (its columns by name, with their
    // default widths at 96 dpi): read at once when the file is already read, written with the others.
    void DeclarerListe(const QString& AElement, const QString& ACle, const QList<QPair<QString, int32_t>>& AColonnes);
    void LibererParametresListe();
    bool Charge() const { return FCharge; }

    TPersonnalisationsUtilisateurASMD* Personnalisations() const { return FPersonnalisations.get(); }
    IPersistanceColonnes* PersistanceListe(const QString& ACle) { return FPersonnalisations->PersistanceColonnes(ACle); }
    TParametresListeUtilisateurs* ParametresListe() const { return FParametresListe.get(); }

    // The screen's logical resolution now; tests give theirs.
    static int32_t ResolutionCourante();
    static inline std::function<int32_t()> FournisseurResolution;

private:
    struct TypeColonneLue
    {
        QString Element;
        QString Cle;
        int32_t LargeurDefaut;
        bool Triee;
    };
    void LireListe(const TNoeudDOM& AElement, const QString& ACleListe, const QList<TypeColonneLue>& AColonnes);
    void EcrireColonnes(TDocumentDOM& ADocument, TNoeudDOM AListe, IPersistanceColonnes* APersistance,
                        const QList<QPair<QString, QString>>& AColonnes, int32_t ADPI);
    // The family columns of the loaded base (element name, column key, identifier); empty without one.
    QList<uint32_t> IdentsFamillesUtilisateurs();
    TBaseXiUTI* BaseChargee() const;

    TEntiteAdministrable* FEntite;   // not owned
    RefPtr<IPersistanceParametresApplicatif> FParametres;
    RefPtr<IGestionBaseUtilisateurs> FBase;
    std::unique_ptr<TPersonnalisationsUtilisateurASMD, FreeObjectDeleter> FPersonnalisations;
    std::unique_ptr<TParametresListeUtilisateurs, FreeObjectDeleter> FParametresListe;
    bool FCharge = false;
    struct TypeListeDeclaree
    {
        QString Element;
        QString Cle;
        QList<QPair<QString, int32_t>> Colonnes;
    };
    QList<TypeListeDeclaree> FListesDeclarees;
    void LireListeDeclaree(const TypeListeDeclaree& AListe);
};

// The readings of the file's texts, kept apart for their tests and the fuzz target.
namespace LectureParametresAffichage {
// A number (the user's decimal separator) is true when not zero; else "True" / "False" in any
// case; anything else is no Boolean.
std::optional<bool> Booleen(const QString& ATexte);
// A whole decimal number, nothing before or after; none otherwise.
std::optional<int64_t> Entier(const QString& ATexte);
// Leading blanks, a sign, then decimal digits or hexadecimal ones after "$", "x" or "0x": the
// value read until the first character that does not belong (0 when no digit comes first).
int32_t EntierSansControle(const QString& ATexte);
} // namespace LectureParametresAffichage
