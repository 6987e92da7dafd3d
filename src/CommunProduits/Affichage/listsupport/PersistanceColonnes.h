#pragma once
// The saved layout of one list's columns, per user: a property tree with the grid's pixels per
// inch, the panel's cumul value, the group levels, and for each column "Colonne_" + its name a
// nested set of its rank, widths, visibility, allowed and editable flags and sort level. The
// grid writes it (TVelloriaListe::SauverColonnes), the panel reads it back (ChargerColonnes);
// among the user's personalisation files it is stored as a TLV property file.
#include "core/ObjetInterfacable.h"
#include "serialisation/Proprietes.h"
#include "sessions/types/PersonnalisationsUtilisateur.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// One column's settings, written together by the grid: the option bits given with them say
// which (Largeurs: both widths; Tris: Triee with its level, and its direction when known).
struct TReglagesColonne
{
    int32_t TailleEnPX = 0;
    int32_t TailleEnMM = 0;
    int32_t Rang = 0;
    bool Visible = false;
    bool Disponible = false;
    bool Editable = false;
    bool Triee = false;
    int32_t NiveauTri = -1;
    bool SensConnu = false;
    int8_t Sens = 1;
};

// One column's settings as read back: what each getter gives, absent where it answers False.
struct TReglagesColonneLus
{
    bool Existe = false;                  // ColonneExiste
    std::optional<int64_t> TailleEnPX;    // GetTailleEnPX at the resolution asked for
    std::optional<int32_t> TailleEnMM;
    std::optional<bool> Disponible;
    std::optional<bool> Editable;
    std::optional<int32_t> Rang;
    std::optional<bool> Visible;
    bool Triee = false;                   // GetTri's answer, then its level and direction
    int32_t NiveauTri = 0;
    bool SensConnu = false;
    int8_t Sens = 1;
};

// A saved layout as the columns of one grid read it (TVWCustomSkinListe::LireDispositionColonnes):
// kept, it is applied again without reading the tree.
struct TDispositionColonnesLue
{
    std::vector<std::pair<QString, TReglagesColonneLus>> Colonnes;   // by column name, in grid order
    std::optional<int32_t> Cumul;
    bool AvecNiveaux = false;   // GetNiveaux's answer
    int32_t NombreNiveaux = 0;
    int32_t NiveauCourant = 0;
};

struct IPersistanceColonnes : virtual IInterface
{
    VW_INTERFACE(IPersistanceColonnes, "{A1593FB6-86B0-40C6-9D3B-8178F7CCF9CA}")
    virtual bool EstVide() = 0;
    virtual void SetDPIMemorise(int32_t AValeur) = 0;
    virtual bool ColonneExiste(const QString& ANom) = 0;
    // False when the width or the saved pixels per inch is missing, or either resolution is 0
    // or below; else the saved width scaled from the saved resolution to ADPICourant.
    virtual bool GetTailleEnPX(const QString& ANom, int64_t& ATaille, int32_t ADPICourant) = 0;
    virtual bool GetTailleEnMM(const QString& ANom, int32_t& ATaille) = 0;
    virtual bool GetDisponible(const QString& ANom, bool& AValeur) = 0;
    virtual bool GetEditableColonne(const QString& ANom, bool& AValeur) = 0;
    virtual bool GetRang(const QString& ANom, int32_t& AValeur) = 0;
    // AValeur untouched when absent.
    virtual bool GetVisible(const QString& ANom, bool& AValeur) = 0;
    // AValeur × AMultiplicateur ÷ ADiviseur, truncated toward zero.
    virtual int64_t ConvertirTaille(double AValeur, int32_t AMultiplicateur, int32_t ADiviseur) = 0;
    virtual bool GetTri(const QString& ANom, int32_t& ANiveau, bool& ASensConnu, int8_t& ASens) = 0;
    virtual bool GetCumul(int32_t& AValeur) = 0;
    // Both always set (0 when absent); True when either is saved.
    virtual bool GetNiveaux(int32_t& ANombre, int32_t& ACourant) = 0;
    virtual void SetRang(const QString& ANom, int32_t AValeur) = 0;
    virtual void SetTailleEnPX(const QString& ANom, int32_t AValeur) = 0;
    virtual void SetTailleEnMM(const QString& ANom, int32_t AValeur) = 0;
    virtual void SetVisible(const QString& ANom, bool AValeur) = 0;
    virtual void SetDisponible(const QString& ANom, bool AValeur) = 0;
    virtual void SetEditable(const QString& ANom, bool AValeur) = 0;
    virtual void SetCumul(int32_t AValeur) = 0;
    virtual void SetNiveaux(int32_t ANombre, int32_t ACourant) = 0;
    // A level belongs to one column at most: the first other column that had it loses it.
    virtual void SetTriColonne(const QString& ANom, bool ATriee, int32_t ANiveau, bool ASensConnu, int8_t ASens) = 0;
    // The saved columns by rank (at least 1, 1 when absent), then by name.
    virtual QStringList GetColonnesParRang() = 0;
    virtual QString GetColonneDeTri(int32_t ANiveau) = 0;
    virtual bool GetSensTriNiveau(int32_t ANiveau, int8_t& ASens) = 0;
    virtual bool GetVisibleOuFaux(const QString& ANom, bool& AValeur) = 0;
    virtual void SupprimerColonnes(const QStringList& ANoms) = 0;
    virtual void SupprimerTailles(const QString& ANom) = 0;
    virtual QStringList GetColonnesVisibles() = 0;
    // The same as the setters one after the other (widths, rank, visibility, allowed, editable,
    // sort), and as the getters: a tree finds the column once for all of them.
    virtual void SetReglagesColonne(const QString& ANom, const TReglagesColonne& AReglages, uint8_t AOptions);
    virtual TReglagesColonneLus GetReglagesColonne(const QString& ANom, int32_t ADPICourant);
};

// The option bits of saving and loading a layout.
namespace OptionsPersistanceColonnes {
inline constexpr uint8_t Rang = 1;
inline constexpr uint8_t Largeurs = 2;   // only while the grid's options hold goColSizing
inline constexpr uint8_t Visibilite = 4;
inline constexpr uint8_t Disponible = 8;
inline constexpr uint8_t Editable = 16;
inline constexpr uint8_t Tris = 32;
inline constexpr uint8_t Cumul = 64;
inline constexpr uint8_t Niveaux = 128;
}   // namespace OptionsPersistanceColonnes

// The tree behind the interface. A value of an unexpected type, as a damaged file may hold,
// reads as absent.
class TImplPersistanceColonnes : public TAvecInterfaces<TObjetInterfacable, IPersistanceColonnes>
{
    VW_CLASS(TImplPersistanceColonnes, TObjetInterfacable)
public:
    TImplPersistanceColonnes() : inherited(true) {}

    TProprietes& Proprietes() { return FProprietes; }

    bool EstVide() override;
    void SetDPIMemorise(int32_t AValeur) override;
    bool ColonneExiste(const QString& ANom) override;
    bool GetTailleEnPX(const QString& ANom, int64_t& ATaille, int32_t ADPICourant) override;
    bool GetTailleEnMM(const QString& ANom, int32_t& ATaille) override;
    bool GetDisponible(const QString& ANom, bool& AValeur) override;
    bool GetEditableColonne(const QString& ANom, bool& AValeur) override;
    bool GetRang(const QString& ANom, int32_t& AValeur) override;
    bool GetVisible(const QString& ANom, bool& AValeur) override;
    int64_t ConvertirTaille(double AValeur, int32_t AMultiplicateur, int32_t ADiviseur) override;
    bool GetTri(const QString& ANom, int32_t& ANiveau, bool& ASensConnu, int8_t& ASens) override;
    bool GetCumul(int32_t& AValeur) override;
    bool GetNiveaux(int32_t& ANombre, int32_t& ACourant) override;
    void SetRang(const QString& ANom, int32_t AValeur) override;
    void SetTailleEnPX(const QString& ANom, int32_t AValeur) override;
    void SetTailleEnMM(const QString& ANom, int32_t AValeur) override;
    void SetVisible(const QString& ANom, bool AValeur) override;
    void SetDisponible(const QString& ANom, bool AValeur) override;
    void SetEditable(const QString& ANom, bool AValeur) override;
    void SetCumul(int32_t AValeur) override;
    void SetNiveaux(int32_t ANombre, int32_t ACourant) override;
    void SetTriColonne(const QString& ANom, bool ATriee, int32_t ANiveau, bool ASensConnu, int8_t ASens) override;
    QStringList GetColonnesParRang() override;
    QString GetColonneDeTri(int32_t ANiveau) override;
    bool GetSensTriNiveau(int32_t ANiveau, int8_t& ASens) override;
    bool GetVisibleOuFaux(const QString& ANom, bool& AValeur) override;
    void SupprimerColonnes(const QStringList& ANoms) override;
    void SupprimerTailles(const QString& ANom) override;
    QStringList GetColonnesVisibles() override;
    void SetReglagesColonne(const QString& ANom, const TReglagesColonne& AReglages, uint8_t AOptions) override;
    TReglagesColonneLus GetReglagesColonne(const QString& ANom, int32_t ADPICourant) override;

    static QString NomEnsemble(const QString& ANom) { return QStringLiteral("Colonne_") + ANom; }

private:
    bool LireEntier(const QString& AChemin, int32_t& AValeur) const;
    void EcrireReglage(const QString& ANom, QStringView AReglage, const TProprietes::TypeValeurProp& AValeur);
    bool LireBooleen(const QString& AChemin, bool& AValeur) const;
    // The first other column set that holds ANiveau loses it.
    void RetirerNiveauAuxAutres(const QString& ANom, int32_t ANiveau);
    // The names of the top-level column sets, in tree order.
    QStringList Ensembles() const;

    TProprietes FProprietes;
};

// The user personalisation that carries one list's layout, kept under the list's name.
class TPUSerialisationColonnes : public TAvecInterfaces<TPersonnalisationUtilisateur, IPersistanceColonnes>
{
    VW_CLASS(TPUSerialisationColonnes, TPersonnalisationUtilisateur)
public:
    explicit TPUSerialisationColonnes(const QString& ANom);
    // Over a tree that stays the caller's too.
    TPUSerialisationColonnes(const QString& ANom, RefPtr<TImplPersistanceColonnes> AImpl);
    ~TPUSerialisationColonnes() override;

    void Initialiser() override;
    void Ecrire(IFormatter* AFormatter) override;
    bool Lire(IFormatter* AFormatter) override;

    TImplPersistanceColonnes* Impl() const { return FImpl; }

    bool EstVide() override { return FImpl->EstVide(); }
    void SetDPIMemorise(int32_t A) override { FImpl->SetDPIMemorise(A); }
    bool ColonneExiste(const QString& N) override { return FImpl->ColonneExiste(N); }
    bool GetTailleEnPX(const QString& N, int64_t& T, int32_t D) override { return FImpl->GetTailleEnPX(N, T, D); }
    bool GetTailleEnMM(const QString& N, int32_t& T) override { return FImpl->GetTailleEnMM(N, T); }
    bool GetDisponible(const QString& N, bool& V) override { return FImpl->GetDisponible(N, V); }
    bool GetEditableColonne(const QString& N, bool& V) override { return FImpl->GetEditableColonne(N, V); }
    bool GetRang(const QString& N, int32_t& V) override { return FImpl->GetRang(N, V); }
    bool GetVisible(const QString& N, bool& V) override { return FImpl->GetVisible(N, V); }
    int64_t ConvertirTaille(double V, int32_t M, int32_t D) override { return FImpl->ConvertirTaille(V, M, D); }
    bool GetTri(const QString& N, int32_t& L, bool& C, int8_t& S) override { return FImpl->GetTri(N, L, C, S); }
    bool GetCumul(int32_t& V) override { return FImpl->GetCumul(V); }
    bool GetNiveaux(int32_t& N, int32_t& C) override { return FImpl->GetNiveaux(N, C); }
    void SetRang(const QString& N, int32_t V) override { FImpl->SetRang(N, V); }
    void SetTailleEnPX(const QString& N, int32_t V) override { FImpl->SetTailleEnPX(N, V); }
    void SetTailleEnMM(const QString& N, int32_t V) override { FImpl->SetTailleEnMM(N, V); }
    void SetVisible(const QString& N, bool V) override { FImpl->SetVisible(N, V); }
    void SetDisponible(const QString& N, bool V) override { FImpl->SetDisponible(N, V); }
    void SetEditable(const QString& N, bool V) override { FImpl->SetEditable(N, V); }
    void SetCumul(int32_t V) override { FImpl->SetCumul(V); }
    void SetNiveaux(int32_t N, int32_t C) override { FImpl->SetNiveaux(N, C); }
    void SetTriColonne(const QString& N, bool T, int32_t L, bool C, int8_t S) override
    {
        FImpl->SetTriColonne(N, T, L, C, S);
    }
    QStringList GetColonnesParRang() override { return FImpl->GetColonnesParRang(); }
    QString GetColonneDeTri(int32_t L) override { return FImpl->GetColonneDeTri(L); }
    bool GetSensTriNiveau(int32_t L, int8_t& S) override { return FImpl->GetSensTriNiveau(L, S); }
    bool GetVisibleOuFaux(const QString& N, bool& V) override { return FImpl->GetVisibleOuFaux(N, V); }
    void SupprimerColonnes(const QStringList& N) override { FImpl->SupprimerColonnes(N); }
    void SupprimerTailles(const QString& N) override { FImpl->SupprimerTailles(N); }
    QStringList GetColonnesVisibles() override { return FImpl->GetColonnesVisibles(); }
    void SetReglagesColonne(const QString& N, const TReglagesColonne& R, uint8_t O) override
    {
        FImpl->SetReglagesColonne(N, R, O);
    }
    TReglagesColonneLus GetReglagesColonne(const QString& N, int32_t D) override { return FImpl->GetReglagesColonne(N, D); }

private:
    RefPtr<TImplPersistanceColonnes> FImplRef;
    TImplPersistanceColonnes* FImpl;
};

class TInstanciateurPUSerialisationColonnes : public TAvecInterfaces<TObjetInterfacable, IInstanciateurPU>
{
    VW_CLASS(TInstanciateurPUSerialisationColonnes, TObjetInterfacable)
public:
    TInstanciateurPUSerialisationColonnes() : inherited(true) {}
    TPersonnalisationUtilisateur* Instancier(const QString& ANom) override;
};

// The personalisations of a user that screens keep their lists' layouts in: one column layout
// per list, found by the list's name.
class TPersonnalisationsListes : public TPersonnalisationsUtilisateurSimple
{
    VW_CLASS(TPersonnalisationsListes, TPersonnalisationsUtilisateurSimple)
public:
    using inherited::inherited;
    // The layout of the list named ANom, made empty when the user has none yet.
    IPersistanceColonnes* PersistanceColonnes(const QString& ANom);

protected:
    void DeclarerPUs() override;
};
