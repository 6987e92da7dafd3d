#pragma once
// The rows of the users list and the display table's binding that its screen derives from: sorted
// on FValeurTri, a tree of heading rows and their users (visibility FVisible, parent
// FChampParente, expansion FDeployee), a row known by its user and its heading (two reference
// fields, so the screen's table writes and reads the reference numbers itself).
#include "CommunProduits/Affichage/tablesaff/TableAff.h"
#include "baseutilisateurs/Utilisateur.h"
#include "core/containers/HashMap.h"
#include "security/TypeLoginChiffre.h"
#include "serialisation/types/DeclarationRecord.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

VW_ENUM(TypeNiveauAffUtilisateur, uint8_t, NA_Rubrique, NA_Utilisateur);

// A row's own user record, a value like the record itself but held apart and made at the first
// write: the rows of a fill have none (they read the base's) and stay small.
class TypeUtilisateurLigne
{
public:
    TypeUtilisateurLigne() = default;
    TypeUtilisateurLigne(const TypeUtilisateurLigne& A) : F(A.F ? std::make_unique<TypeUtilisateur>(*A.F) : nullptr) {}
    TypeUtilisateurLigne(TypeUtilisateurLigne&&) noexcept = default;
    TypeUtilisateurLigne& operator=(const TypeUtilisateurLigne& A)
    {
        if (this != &A) F = A.F ? std::make_unique<TypeUtilisateur>(*A.F) : nullptr;
        return *this;
    }
    TypeUtilisateurLigne& operator=(TypeUtilisateurLigne&&) noexcept = default;
    TypeUtilisateurLigne& operator=(const TypeUtilisateur& A)
    {
        if (F) *F = A;
        else F = std::make_unique<TypeUtilisateur>(A);
        return *this;
    }

    // The record; an empty one when never written.
    const TypeUtilisateur& operator*() const { return F ? *F : Vide(); }
    const TypeUtilisateur* operator->() const { return &**this; }
    // The record to change, made empty first when there was none.
    TypeUtilisateur& operator*()
    {
        if (!F) F = std::make_unique<TypeUtilisateur>();
        return *F;
    }
    TypeUtilisateur* operator->() { return &**this; }
    // Back to an empty record, its room given back.
    void Vider() { F.reset(); }

private:
    static const TypeUtilisateur& Vide()
    {
        static const TypeUtilisateur v{};
        return v;
    }
    std::unique_ptr<TypeUtilisateur> F;
};

struct TypeAffUtilisateur
{
    uint32_t                  FValeurTri = 0;
    TypeNiveauAffUtilisateur  FNiveauAff = TypeNiveauAffUtilisateur::NA_Rubrique;
    bool                      FDeployee = false;
    bool                      FVisible = false;
    uint32_t                  FChampParente = 0;   // the heading row holding a user row; 0 not grouped
    uint32_t                  NumeroUtilisateur = 0;
    uint32_t                  NumeroRubrique = 0;  // 0: no heading
    // The row's own record when UtilisateurPropre (the creation line, a search's, a row being
    // edited); else left empty, the base's record of NumeroUtilisateur is read in place
    // (TTableAffUtilisateur::UtilisateurDe): a list of tens of thousands of users holds no copy.
    TypeUtilisateurLigne      Utilisateur;
    bool                      UtilisateurPropre = true;
    bool                      EstDesactive = false;
    int32_t                   OrdreFctUtilisateur = 0;
    QString                   LoginUtilisateur;
    QString                   StrMotDePasseVisu;
    TypeMotDePasseChiffre     MotDePasseSaisi;
    QString                   StrNomPrenom;
    bool                      EstSuperviseur = false;
    QString                   IdentifiantCas;
    QString                   IdentifiantLdap;
    QString                   IdentifiantWsFed;
    QString                   IdentifiantSaml;
    QString                   StrVille;
    QString                   StrRegion;
    QString                   StrPays;
    QString                   StrCumul;
    // the text of each heading, by family number; copies share it until one writes
    THashMap<uint32_t, QString> Rubriques;
};
VW_RECORD(TypeAffUtilisateur, FValeurTri, FNiveauAff, FDeployee, FVisible, FChampParente, NumeroUtilisateur,
          NumeroRubrique, Utilisateur, UtilisateurPropre, EstDesactive, OrdreFctUtilisateur, LoginUtilisateur, StrMotDePasseVisu,
          MotDePasseSaisi, StrNomPrenom, EstSuperviseur, IdentifiantCas, IdentifiantLdap, IdentifiantWsFed,
          IdentifiantSaml, StrVille, StrRegion, StrPays, StrCumul, Rubriques)

class TTableAffUtilisateur_ : public TTableAff<TypeAffUtilisateur>
{
    VW_CLASS(TTableAffUtilisateur_, TTableAff_)
public:
    explicit TTableAffUtilisateur_(TypeFiltre AProcEstSelectionnable = {})
        : inherited(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"), QStringLiteral("FChampParente"), QString(),
                    QStringLiteral("FDeployee"),
                    QStringList{QStringLiteral("NumeroUtilisateur"), QStringLiteral("NumeroRubrique")},
                    std::move(AProcEstSelectionnable))
    {
    }
};

#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"

class TBaseXiUTI;
class TQui;
class TQuiUTI;
class TVWPngImage;
class TVWPopupMenu;
struct IGestionBaseUtilisateurs;
struct IGestionParamsAffListeUtilisateurs;
struct IInformationApplication;

// The users list's rows from the loaded user base: one row per user, or, grouped, one row per
// heading of the grouping family the user is in (a heading row above them, "Sans rubrique" for
// those in none). Enciphered columns sort on a key deciphered once per fill.
class TTableAffUtilisateur : public TTableAffUtilisateur_
{
    VW_CLASS(TTableAffUtilisateur, TTableAffUtilisateur_)
public:
    TTableAffUtilisateur(IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                         IGestionParamsAffListeUtilisateurs* AGestionParametresAffichage, int32_t ATrierPar);
    ~TTableAffUtilisateur() override;

    void Configurer(bool AAffichageParCumul, uint32_t ANumeroFamilleCumul, uint32_t ANumeroFamilleCourante);
    uint32_t AjouterArticleUtilisateurNumero(uint32_t ANumeroUtilisateur, uint32_t ANumeroRubrique);
    void SupprimerArticleUtilisateur(uint32_t ANumeroArticle);
    uint32_t NumeroArticleDeRubriqueNumero(uint32_t ANumeroRubrique);
    QList<uint32_t> NumerosArticlesDUtilisateurNumero(uint32_t ANumeroUtilisateur);
    void ChargerParametresAffichage();

    bool CalculerVisibiliteArticle(const TypeAffUtilisateur& AContenu) override;
    void RemplirContenuRef(TypeAffUtilisateur& AContenu, uint32_t ANumeroVrai) override;
    uint32_t GetNumeroArticleRef(const TypeAffUtilisateur& AContenu) override { return AContenu.NumeroUtilisateur; }
    int32_t ComparerArticles(const TypeAffUtilisateur& A, const TypeAffUtilisateur& B, int32_t ACol) override;
    // The prepared texts' keys found by the row's place rather than its text.
    bool CleTri(uint32_t ANumero, const TypeAffUtilisateur& AContenu, int32_t ACol, QByteArray& ACle) override;
    // The texts of the sort's text columns keyed once each (many users share a name, a heading)
    // before the rows' keys are made.
    TComparaisonNumeros PreparerTri(std::span<const uint32_t> ANumeros) override;
    QString GetTexteChampStd(uint32_t ANumero, const TypeAffUtilisateur& AContenu, int32_t ACol) override;
    bool Completer(TypeAffUtilisateur& AContenu, int32_t ACol) override;
    bool EstComplete(const TypeAffUtilisateur& AContenu, int32_t ACol) override;
    bool TriLitCompletion(int32_t ACol) override;
    // A user row's completion writes only texts and ranks no index reads; a heading row's is
    // only ever read from a copy.
    bool CompletionEnPlace(const TypeAffUtilisateur& AContenu, int32_t) override
    {
        return AContenu.FNiveauAff == TypeNiveauAffUtilisateur::NA_Utilisateur;
    }
    bool SignatureTri(uint64_t& ASignature) override;
    // A row is shown by its heading's expansion alone.
    bool SignatureVisibilite(uint64_t& ASignature) override
    {
        ASignature = 0;
        return true;
    }
    void FormatCumulStd(uint32_t ANumeroArticle, const TypeAffUtilisateur& AContenu, TypeOptionsAffichageCumul& AOptions) override;
    bool EstDeployable(uint32_t, const TypeAffUtilisateur& AContenu) override
    {
        return AContenu.FNiveauAff == TypeNiveauAffUtilisateur::NA_Rubrique;
    }
    void SurDeploiementArticle(uint32_t ANumero, const TypeAffUtilisateur& AContenu, bool ADeploye) override;

    static void MAJUtilisateur(TypeAffUtilisateur& AContenu, TBaseXiUTI* ABase);
    static void InitLigneCumul(TypeAffUtilisateur& AContenu, TBaseXiUTI* ABase, const TypeEnsemble<uint32_t>& ARubriquesDeployees,
                               uint32_t ANumeroRubrique);

    TBaseXiUTI* Base() const;
    // The user record a row shows: its own, else the base's (an empty one once the user left).
    const TypeUtilisateur& UtilisateurDe(const TypeAffUtilisateur& AContenu) const;
    // The row's own record, copied from the base's first: the one to change.
    TypeUtilisateur& UtilisateurAModifier(TypeAffUtilisateur& AContenu) const;
    IGestionBaseUtilisateurs* GestionBase() const { return FGestionBaseUtilisateurs.Get(); }
    IGestionParamsAffListeUtilisateurs* ParametresAffichage() const { return FGestionParametresAffichage.Get(); }
    // The family of a column: the current family for ColUtilisateurFamille, the mapped one from
    // 25 on; 0 otherwise.
    uint32_t FamilleDeColonne(int32_t ACol) const;
    // How many times a value was deciphered for sorting since the table was made.
    int64_t NombreDechiffrementsTri() const { return FNombreDechiffrementsTri; }
    // The bytes an enciphered column's sort keys take.
    size_t OctetsClesTri(int32_t ACol) const
    {
        return ACol >= 0 && size_t(ACol) < FClesTri.size() ? FClesTri[size_t(ACol)].Octets.size() : 0;
    }

    uint32_t FNumFamilleCumul = 0;
    uint32_t FNumFamilleCourante = 0;
    QHash<int32_t, uint32_t> FNumeroFamilleColonne;
    bool FAffichageParCumul = false;
    TypeEnsemble<uint32_t> FRubriquesDeployees;

private:
    // A user's sort key in one enciphered column, kept for the fill: the enciphered bytes tell
    // whether it is still the value's.
    struct TypeCleTri
    {
        QByteArray Chiffre;
        QString Clair;
        uint32_t Debut = 0;      // the key's bytes in its column's Octets
        uint32_t Longueur = 0;
        bool AvecCle = false;
        bool Valide = false;
    };
    // One column's keys by user number; a deque, so that a key stays in place while others are
    // added (a comparison holds two).
    struct TypeClesColonne
    {
        std::deque<TypeCleTri> ParNumero;
        std::unordered_map<uint32_t, TypeCleTri> Autres;   // numbers past the deque's reach
        std::string Octets;   // the keys one after the other, rather than an array each
        size_t Perdus = 0;    // bytes of keys replaced since (a value edited, a search's)
    };
    // Octets again with the kept keys only, once replaced ones would be most of them.
    static void CompacterCles(TypeClesColonne& ACles);
    std::string_view OctetsCle(int32_t ACol, const TypeCleTri& ACle) const
    {
        return std::string_view(FClesTri[size_t(ACol)].Octets).substr(ACle.Debut, ACle.Longueur);
    }
    QByteArray FCleTemporaire;   // each key made there first, its room kept
    // A new user row, under its heading's row made when missing (ALignesRubriques, when given,
    // keeps the heading rows by heading number).
    uint32_t CreerArticleUtilisateur(uint32_t ANumeroUtilisateur, uint32_t ANumeroRubrique,
                                     QHash<uint32_t, uint32_t>* ALignesRubriques);
    TypeCleTri& PlaceCleTri(int32_t ACol, uint32_t ANumeroUtilisateur);
    // The text of a family column for a user ("name, name" of their headings there), made for
    // every user at the family's first use in a fill, from one pass over the relations.
    const QString& TexteFamille(TBaseXiUTI* ABase, uint32_t AFamille, uint32_t ANumeroUtilisateur);
    // The (user, heading) pairs of a family's users, sorted, each once.
    static std::vector<std::pair<uint32_t, uint32_t>> RubriquesParUtilisateur(TBaseXiUTI* ABase, uint32_t AFamille);
    // User numbers below it are kept in vectors by number, the others in hashes.
    static constexpr uint32_t PorteeParNumero = 1u << 22;
    const TypeCleTri& CleChiffree(const TypeAffUtilisateur& AContenu, int32_t ACol);
    int32_t ComparerChiffres(const TypeAffUtilisateur& A, const TypeAffUtilisateur& B, int32_t ACol);
    QString TexteDechiffre(const TypeAffUtilisateur& AContenu, int32_t ACol) const;
    const QByteArray& OctetsChiffres(const TypeAffUtilisateur& AContenu, int32_t ACol) const;

    // The text a plain text column (a family column included) compares for a user row; nil
    // for another column, a heading row or a user without that family.
    const QString* TexteDeColonne(const TypeAffUtilisateur& AContenu, int32_t ACol) const;
    // During PreparerTri, by text column: each distinct text's key, or, when few texts are
    // distinct, its key's rank among them (four bytes that order as the keys and tell the
    // next part of the row's key at once); each row's text found once, by its place.
    struct TypeTextesTri
    {
        std::vector<int32_t> ParPlace;   // by the table's slot: the row's text in Cles, -1 none
        std::vector<QByteArray> Cles;
        std::vector<uint32_t> Rangs;     // by text, when ParRangs
        bool ParRangs = false;
    };
    void PreparerTextesTri(int32_t ACol, std::span<const uint32_t> ANumeros);
    // The row's key made from its own fields, as without prepared texts.
    bool CleTriLigne(const TypeAffUtilisateur& AContenu, int32_t ACol, QByteArray& ACle);
    std::unordered_map<int32_t, TypeTextesTri> FTextesTri;
    // During PreparerTri: a sort column orders, so that every user's key there ends with the
    // login and the final level's key of a user row is left empty.
    bool FLoginDansColonnes = false;

    // The login's part of a row's key: the base's kept key when the row shows the base's login.
    bool AjouterCleLogin(const TypeAffUtilisateur& AContenu, QByteArray& ACle);
    TXiUtilisateur* FUtilisateursTri = nullptr;   // during PreparerTri: the base's users
    TDerniereCleTriTexte FCleLogin;   // asked for each column of a row
    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUtilisateurs;
    RefPtr<IGestionParamsAffListeUtilisateurs> FGestionParametresAffichage;
    TIndexComparaison<TypeAffUtilisateur>* FIndexParRubrique = nullptr;   // owned by the adapter
    std::array<TypeClesColonne, 25> FClesTri;   // by fixed column (the enciphered ones only)
    struct TypeTextesFamille
    {
        uint64_t Remplissage = 0;   // the fill they were made for
        // by user number, the index of the user's text in Textes (-1: none); numbers past a
        // vector's reach in Autres
        std::vector<int32_t> ParUtilisateur;
        std::unordered_map<uint32_t, int32_t> Autres;
        std::vector<QString> Textes;   // one per distinct set of headings
        QString Aucune;   // a user in no heading of the family
    };
    std::unordered_map<uint32_t, TypeTextesFamille> FTextesFamilles;   // by family
    uint64_t FRemplissage = 1;   // one more at each Configurer
    // the grouping family's (user, heading) pairs read by the last Configurer, 0: none
    std::vector<std::pair<uint32_t, uint32_t>> FPairesCumul;
    uint32_t FPairesCumulFamille = 0;
    int64_t FNombreDechiffrementsTri = 0;
};

// The users list's content: titles, glyphs, pictures, hints, edit rules and the typed search.
class TContenuAffUtilisateur : public TContenuSelecAff<TypeAffUtilisateur>
{
    VW_CLASS(TContenuAffUtilisateur, TContenuSelec)
public:
    TContenuAffUtilisateur(TTableAffUtilisateur* ATable, IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                           IInformationApplication* AInformationApplication, uint32_t ANumeroServeurDonnees,
                           std::function<void()> ASurChangementFamilles);
    ~TContenuAffUtilisateur() override;

    TTableAffUtilisateur* Table() const { return static_cast<TTableAffUtilisateur*>(GetTableAff()); }

    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    QString GetSousTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    QString GetHintTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    TypeInfoChar GetCaractereTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    bool GetOptionsAffichageTitre(TListeSelec* AListe, int32_t ANiveau, int32_t AColonne,
                                  TypeOptionsAffichageTitre& AOptions) override;
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;

    void GetHintCelluleArticle(QString& ATexte, TListeSelec* AListe, uint32_t ANumero, const TypeAffUtilisateur& AContenu,
                               int32_t AColonne, int32_t ALigne, bool& AForce) override;
    TGraphic* GetImageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeAffUtilisateur& AContenu,
                                     int32_t AColonne, int32_t ALigne, TypeOptionsAffichageImageCellule& AOptions) override;
    void GetCaractereCelluleArticle(TypeInfoChar& AInfoChar, TListeSelec* AListe, uint32_t ANumero,
                                    const TypeAffUtilisateur& AContenu, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageImageCellule& AOptions) override;
    bool GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeAffUtilisateur& AContenu,
                                           int32_t AColonne, int32_t ALigne, TypeOptionsAffichageCellule& AOptions) override;
    TypeAffUtilisateur GetContenuRecherche(TListeSelec* AListe, const QString& ATexte, int32_t AColonneTri) override;

    // The families popup at a screen point: "Nouveau", then the families of users by name.
    void ChoisirDansPopUpFamille(TListeSelec* AListe, QPoint APoint);
    // Fills the popup without showing it.
    void RemplirMenuFamilles();
    void DeployerRubriquesChoisies(TListeSelec* AListe);

    // ---- Editing and creating users in place, one service call per change
    void InitialiserNouvelArticle(TypeAffUtilisateur& AContenu) override;
    void CreerArticle(const TypeAffUtilisateur& AContenu, uint32_t& ANumero) override;
    void ValiderSaisieCellule(uint32_t ANumero, const TypeAffUtilisateur& AContenu, int32_t AColonne) override;
    bool SaisirArticle(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       TypeAffUtilisateur& AContenu) override;
    bool Creer(TListeSelec* AListe, int32_t AEtatCreation) override;
    bool TraiterException(int32_t AMode, const std::exception& AException) override;
    void ApresModificationArticle(uint32_t ANumero, const TypeAffUtilisateur& AContenu) override;

    // ---- Deleting users
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes, QString& AMessage) override;
    bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;

    // ---- Actions on the chosen rows (the list's context menu)
    void AffecterCodePostal(TListeSelec* AListe);
    enum class TypeLieu : uint8_t { Ville, Region, Pays };
    void AffecterLieu(TListeSelec* AListe, TypeLieu ALieu);
    void AffecterVille(TListeSelec* AListe) { AffecterLieu(AListe, TypeLieu::Ville); }
    void AffecterRegion(TListeSelec* AListe) { AffecterLieu(AListe, TypeLieu::Region); }
    void AffecterPays(TListeSelec* AListe) { AffecterLieu(AListe, TypeLieu::Pays); }
    void AffecterFamilles(TListeSelec* AListe, uint32_t ANumeroFamille);
    void AffecterIndicatifTelFixe(TListeSelec* AListe);
    void AffecterIndicatifTelPortable(TListeSelec* AListe);
    bool ModifierStatutSelection(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    bool GenererMotsDePasse(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    bool AffecterMotDePasseSelection(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    bool ForcerChangementMotDePasse(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    bool PeutForcerChangementMotDePasse(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    bool GenererCodePIN(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    bool EffacerIdentifiantsCAS(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    bool EffacerIdentifiantsSaml(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    bool EffacerIdentifiantsWsFed(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    QList<uint32_t> UtilisateursAvecDroitMotDePasse(const TypeLignesSelec& ALignes);
    QString IndicatifParDefaut();
    // A chosen row may have its password managed: the menu enables the password actions on it.
    bool UneLigneAvecMotDePasseEditable(const TypeLignesSelec& ALignes);

    // The operator is a super-administrator (the identity connected to the user base); tests
    // give theirs.
    bool OperateurEstSuperAdministrateur();
    // The identity connected to the user base when it is one of its users; nil otherwise.
    TQuiUTI* Operateur();
    std::function<TQui*()> FournisseurOperateur;
    // The operator may manage a user's password: PeutGererMotDePasseDe by default.
    std::function<bool(const TypeAffUtilisateur&)> PeutGererMotDePasse;
    // The operator's security right (the base's extensions, else the operator's session) asked
    // for that user from the modifier's data server; without any such right, a super-administrator
    // only (the right's own first rule).
    bool PeutGererMotDePasseDe(uint32_t ANumeroUtilisateur);
    // The families editor; set by the screen that supplies it.
    static inline std::function<bool(IGestionBaseUtilisateurs*)> EditerFamillesBU;

    TVWPopupMenu* MenuFamilles() const { return FMenuFamilles; }
    bool FEditionEnCours = false;

private:
    RefPtr<IGestionBaseUtilisateurs> FGestionBaseUtilisateurs;
    RefPtr<IInformationApplication> FInformationApplication;
    uint32_t FNumeroServeurDonneesDuModifiant;
    TVWPngImage* FImageMdpPersonnalise = nullptr;   // the image cache's
    TVWPopupMenu* FMenuFamilles = nullptr;          // owned
    std::function<void()> FSurChangementFamilles;
    TVWPopupMenu* FMenuTitreFamilles = nullptr;     // the list's

    struct TypeRecueil;
    TypeRecueil Recueillir(TListeSelec* AListe, bool AGarderLignes);
    QList<uint32_t> ArticlesDeLignes(const TypeLignesSelec& ALignes);
    QList<uint32_t> UtilisateursDistincts(const TypeLignesSelec& ALignes);
    void RelireLignes(const TypeLignesSelec& ALignes, const std::function<void(TypeAffUtilisateur&)>& AApres = {});
    void Rafraichir(TListeSelec* AListe);
    bool EstClientSansControleur();
    bool SaisirCellule(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       TypeAffUtilisateur& AContenu);
    void EnregistrerCellule(const TypeAffUtilisateur& AContenu, int32_t AColonne);
    void EnregistrerIdentifiantSource(const TypeAffUtilisateur& AContenu, TypeSrcIdentifiant ASource, const QString& ATexte);
    bool EffacerIdentifiants(TListeSelec* AListe, const TypeLignesSelec& ALignes, TypeSrcIdentifiant ASource);
    bool SaisirCelluleFamille(TListeSelec* AListe, int32_t AColonne, TypeAffUtilisateur& AContenu);
};

// The PIN reset of one user; registered in the extension dictionary by the screen that
// provides it, the menu entry stays hidden without it.
struct IReinitialisationCodePIN : virtual IInterface
{
    VW_INTERFACE(IReinitialisationCodePIN, "{6B0E5C1D-2F8A-4E3B-9C47-1D5A8E2F6B30}")
    // True when a new PIN was given.
    virtual bool ReinitialiserCodePIN(IGestionBaseUtilisateurs* AGestionBase, IInformationApplication* AInformation,
                                      uint32_t ANumeroUtilisateur) = 0;
};
