#pragma once
// The view of a selection list: a skinned frame holding the list panel and a grouping bar, driven
// by a content (TContenuSelec). The user's choice is kept as two sets of content lines, added
// and removed, read against the content's initial check states; they survive refills. The frame
// talks to the panel through its public operations only.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/listeselection/ColonneListeSelec.h"
#include "CommunProduits/Affichage/listeselection/ContenuSelec.h"
#include "CommunProduits/Affichage/listeselection/EnsembleLignes.h"
#include "CommunProduits/Affichage/listeselection/InterfacesListeSelec.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/listsupport/UtilitaireAffichageColonne.h"
#include "core/containers/TypeEnsemble.h"

#include <QEvent>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

class QTimer;
class TControleParesseuxBase;
class TDragControlVelloria;
class TVWSkinListe;
class TVWSkinPanel;
class TVWLabel;
class TVWComboBox;
class TVWPopupMenu;
struct IPersistanceColonnes;
enum class TActionPersoColonne : uint8_t;

class TListeSelec : public TAvecInterfaces<TVWSkinFrame, IListeSelec>
{
    VW_CLASS(TListeSelec, TVWSkinFrame)
public:
    using TProcChangementTri = std::function<void(TListeSelec*, int32_t APosition)>;
    using TProcPopupMenu = std::function<void(TVWPopupMenu*, TListeSelec*, const TypeLignesSelec&)>;
    using TFiltreLigne = std::function<bool(TListeSelec*, int32_t)>;

    // AIntegree: placed on a screen (every row counted in the ideal height, export button)
    // rather than in the selection dialog.
    TListeSelec(QWidget* AOwner, IContainerListeSelec* AContainer, bool AIntegree);
    ~TListeSelec() override;
    // For the selection dialog: at most 25 data rows in the ideal height, no export button.
    static TListeSelec* Create(QWidget* AOwner, IContainerListeSelec* AContainer);
    // For a screen.
    static TListeSelec* CreateIntegree(QWidget* AOwner, IContainerListeSelec* AContainer);

    // ---- Components
    TVWSkinListe* ListeChoix = nullptr;
    TVWSkinPanel* PanelTri = nullptr;
    TVWLabel*     LabelPar = nullptr;
    TVWComboBox*  ComboBoxTri = nullptr;

    // ---- Column settings
    struct TypeInfosColonnes
    {
        QHash<int32_t, QString> NomInterneColonnes;
        QList<double>           TaillesLignesTitre;
        int32_t                 NbLignesAfficheesMax = 25;
        QHash<int32_t, int32_t> LargeursInitialesColonnes;   // 96-DPI pixels; < 0 keeps its width
        QHash<int32_t, int32_t> LargeursColonnes;            // screen pixels
        QList<int32_t>          RangsColonnes;
        QList<int32_t>          RangsColonnesVisibles;
        TypeEnsemble<int32_t>   ColonnesCachees;
        TypeEnsemble<int32_t>   ColonnesCacheesVisibles;
        TypeEnsemble<int32_t>   ColonnesToujoursVisibles;
        TypeEnsemble<int32_t>   ColonnesTriNonAutorise;
        int32_t                 NombreColonnesFixes = 0;
        TypeEnsemble<int32_t>   ColonnesTotal;
        int32_t                 NombreLignesTotal = 0;
    };
    struct TypeInfosCumuls
    {
        QList<int32_t> ColonnesCumulables;
        bool           AutoriserSansCumul = true;
        int32_t        NombreCumulMax = 0;
        std::function<void(const QList<int32_t>&)> OnChangeCumuls;
    };
    TypeInfosColonnes FInfosColonnes;
    TypeInfosCumuls   FInfosCumuls;

    // ---- Options and initialisation
    void SetOptions(TypeOptionsListeSelec AOptions);
    TypeOptionsListeSelec Options() const { return FOptions; }
    bool AvecOption(TypeOptionListeSelec AOption) const { return FOptions.Contient(AOption); }
    bool EstListeAvecCoche() const { return FOptions.Contient(TypeOptionListeSelec::cSelecAvecCheck); }
    bool CocheAvecSelection() const { return FCocheAvecSelection; }
    bool ListeInitialisee() const { return FListeInitialisee; }
    virtual void InitialiserListe();
    virtual int32_t GetNbChoix();
    virtual void DessinerTitre(int32_t ANiveau, int32_t AColonne, TCanvas* ACanvas, const TRect& ARect);
    QString GetLibelleSelectionAvecCheck();
    TContenuSelec* GetContenu() const { return FContenu; }
    IContainerListeSelec* Container() const { return FContainer.Get(); }
    int32_t NbLignes() const { return FNbLignes; }
    QTimer* TimerScroll() const { return FTimerScroll; }
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign AValeur) { FAlign = AValeur; }
    QString LibelleCreationCourt() const { return FLibelleCreationCourt; }
    QString LibelleCreationLong() const { return FLibelleCreationLong; }
    void SetLibellesCreation(const QString& ACourt, const QString& ALong);

    // ---- Sizing, grouping bar and buttons
    void AjusterTaille();
    void AjusterTailleAvecHauteur(int32_t AHauteur);
    void GetTailleIdeale(int32_t& ALargeur, int32_t& AHauteur);
    int32_t GetLargeurIdeale();
    int32_t GetHauteurIdeale();
    int32_t GetLargeurHorsColonnes();
    int32_t GetLargeurColonnes(bool ADemandees);
    void EtirerColonnes(int32_t ALargeur, bool ALargeurSansBordures, int32_t ALargeurMin);
    int32_t CalculerNbLignesMin();
    void SetHauteurMin(int32_t AValeur);
    void SetHauteurMax(int32_t AValeur) { FHauteurMax = AValeur; }
    void SetLargeurMax(int32_t AValeur) { FLargeurMax = AValeur; }
    void SetNbLignesAfficheesMax(int32_t AValeur) { FInfosColonnes.NbLignesAfficheesMax = AValeur; }
    int32_t HauteurMin() const { return FHauteurMin; }
    int32_t NbLignesMin() const { return FNbLignesMin; }
    void Placer(QWidget* AParent, int32_t ALeft, int32_t ATop);
    int32_t GetLargeurIdealeColonne(int32_t AColonne);
    bool EnAjustement() const { return FEnAjustement; }

    // ---- Read by the selection dialog for its smallest size
    int32_t LargeurPanelTri() const { return FLargeurPanelTri; }

    void RemplirRegroupement(const QStringList& AItems, int32_t APosition, TProcChangementTri AProc);
    void SetLibelleRegroupement(const QString& ACaption);
    bool AvecRegroupement() const;
    void ComboBoxTriChange();
    void MettreAJourBoutons();
    void SetBoutonDeploiementEnfonce(bool ADown);
    void SetAvecBoutonExportCSV(bool AVisible);
    void SetProcPopupMenu(TProcPopupMenu AProc);
    void OuvrirPopupMenu();
    void SetPersistanceColonnes(IPersistanceColonnes* APersistance, bool AAvecBoutonCle, const QString& AHint,
                                int32_t AValeur);
    IPersistanceColonnes* PersistanceColonnes() const { return FPersistanceColonnes.Get(); }
    void SetColonnesToujoursVisibles(const QList<int32_t>& AColonnes);
    int32_t LargeurTexte(const QString& ATexte);
    TRect GetRectLigne(int32_t ALigne);
    TRect GetRectCellule(int32_t ALigne, int32_t AColonne);
    void DessinerCadreCellule(const TRect& ARect, TypeEtatCoche AEtat, bool ALigne, bool AInactive, bool ATitre);
    // The saved layout of the user's columns, when a persistence object is set.
    void SauverColonnes();
    // False without a persistence object or when it names none of the columns.
    bool ChargerColonnes();

    // ---- Attaching a content
    bool SetContenu(TContenuSelec* AContenu, TypeOptionsListeSelec AOptions);
    void SetContenuSimple(TContenuSelec* AContenu, int32_t ANbLignes, int32_t ALigneInitiale,
                          TypeOptionsListeSelec AOptions, int32_t ALargeur);
    void SetContenuStrings(TContenuSelec* AContenu, int32_t ANbLignes, const TypeLignesSelec& ALignes,
                           TypeOptionsListeSelec AOptions, int32_t ALargeur);
    TContenuSelec* DetacherContenu();

    // ---- Columns and title rows
    // Raises EArgumentException when ALargeurs, or ATitres when given, is not as long as AColonnes.
    void DefinirColonnes(const QList<int32_t>& AColonnes, const QList<int32_t>& ALargeurs,
                         const QList<int32_t>& AColonnesCachees, const QStringList& ATitres);
    void DefinirLignesTitre(const QList<double>& ATailles);
    void DefinirColonnesEditables(const QList<int32_t>& AColonnes, const QList<int32_t>& AColonnesNouveau);
    void InitialiserColonnesParDefaut();
    void SetLargeurColonne(int32_t AColonne, int32_t ALargeur, bool ACouranteSeulement);
    QString GetNomColonne(int32_t AColonne) const;
    // Columns shown but never copied nor exported.
    void DefinirColonnesHorsExport(const QList<int32_t>& AColonnes);
    int32_t GetColonneDeTitre(const QString& ATitre) const;
    int32_t GetNbColonnes() const { return int32_t(FInfosColonnes.RangsColonnes.size()); }
    int32_t GetNbColonnesVisibles() const { return int32_t(FInfosColonnes.RangsColonnesVisibles.size()); }
    QList<int32_t> GetColonnesVisibles() const { return FInfosColonnes.RangsColonnesVisibles; }
    bool EstColonneVisible(int32_t AColonne) const { return FInfosColonnes.RangsColonnesVisibles.contains(AColonne); }
    int32_t GetLargeurCourante(int32_t AColonne) const { return FInfosColonnes.LargeursColonnes.value(AColonne, 0); }
    int32_t GetLargeurDemandee(int32_t AColonne) const
    {
        return FInfosColonnes.LargeursInitialesColonnes.value(AColonne, 0);
    }
    const QList<int32_t>& ColonnesEditables() const { return FColonnesEditables; }

    // ---- Coordinates
    int32_t GetPositionColonneVisible(int32_t AColonne) const;
    int32_t ColonneContenuEnColonneListe(int32_t AColonne) const;
    int32_t PositionEnColonneListe(int32_t APosition) const;
    int32_t ColonneListeEnPosition(int32_t AColonneListe) const;
    int32_t ColonneListeEnColonneContenu(int32_t AColonneListe) const;
    int32_t LigneContenuEnLigneListe(int32_t ALigne) const;
    static int32_t RangEnLigne(int32_t ARang) { return ARang - 1; }
    bool EstLigneNouveau(int32_t ALigne) const;
    static bool EstLigneHorsContenu(int32_t ALigne, bool AAvecLigneNouveau);
    bool EstLigneHorsContenu(int32_t ALigne) const;

    // ---- Sorting
    void DefinirTri(int32_t AColonne1, int32_t AValeur1, int32_t AColonne2, int32_t AValeur2);
    bool AvecTri() const { return FColonneTri1 >= 0; }
    int32_t ColonneTri1() const { return FColonneTri1; }
    int32_t ColonneTri2() const { return FColonneTri2; }
    void AppliquerColonnesTri();
    void SurChangementTriListe(QObject* ASender, int32_t AFlags);

    // ---- Filling and validation
    bool Actualiser(bool AGarderSelection);
    bool ActualiserAvecChoix(const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees);
    bool MettreAJourContenu(bool AGarderSelection, const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees);
    void Valider(bool = false);
    bool ApresModificationSelection(bool A, bool B);
    bool SetChoix(const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees);
    void GetLignesAjouteesEtRetirees(TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees) const;
    void SetLignesAjouteesEtRetirees(const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees);
    bool SelectionInchangee() const { return FLignesAjoutees.IsEmpty() && FLignesRetirees.IsEmpty(); }
    void Redessiner();

    // ---- Read by the column descriptor
    const QList<int32_t>& ColonnesEditablesNouveau() const { return FColonnesEditablesNouveau; }

    // ---- Checks
    void AffecterEtatCocheLigne(int32_t ALigne, int32_t AEtat, int32_t AMode, bool APropager);
    void BasculerCoche(int32_t ALigne, int32_t AMode);
    TypeEtatCoche GetEtatCoche(int32_t ALigne);
    // The initial state recorded at the last initialisation; false when none was.
    bool GetEtatCocheInitialEnregistre(int32_t ALigne, TypeEtatCoche& AEtat) const;
    // A click on the general check box of the title.
    void BasculerCocheGenerale();
    // Check changes made while one lives are followed up once, when the outermost one ends (the
    // content told of the choice, the selection label, the buttons, one repaint request), not
    // once per line: checking all or a propagation stays one action.
    class TLotCoches
    {
    public:
        explicit TLotCoches(TListeSelec* AListe);
        // The follow-up may raise, as the content's hand-back does; not while an exception leaves.
        ~TLotCoches() noexcept(false);
        TLotCoches(const TLotCoches&) = delete;
        TLotCoches& operator=(const TLotCoches&) = delete;

    private:
        QPointer<TListeSelec> FListe;
        int                   FExceptions;
    };
    bool EnLotCoches() const { return FProfondeurLotCoches > 0; }
    TypeLignesSelec GetLignesAvecCoche();
    TypeLignesSelec GetLignesCochesEditables();
    TypeLignesSelec GetLignesCocheesNonEditables();
    TypeLignesSelec GetLignesDEtatCocheInitial(TypeEtatCoche AEtatInitial);
    TypeLignesSelec GetLignesDEtatsCoches(TypeEtatsCoche AEtats);

    // ---- Choices (also the face IListeSelec)
    TypeLignesSelec GetLignesChoisies() override;
    bool EstLigneChoisie(int32_t ALigne) const;
    void SetLignesChoisies(const TypeLignesSelec& ALignes) override;
    bool AvecChoix() override;
    void ToutChoisir();
    TypeLignesSelec GetLignesCiblees() override;
    TypeLignesSelec GetLignesSelectionnees() const;
    TypeLignesSelec GetLignesSelectionnables() override;
    void SelectionnerLignes(const TypeLignesSelec& ALignes) override;
    TypeLignesSelec GetLignesAjoutees() override { return TypeLignesSelec(FLignesAjoutees.Vue().begin(), FLignesAjoutees.Vue().end()); }
    TypeLignesSelec GetLignesRetirees() override { return TypeLignesSelec(FLignesRetirees.Vue().begin(), FLignesRetirees.Vue().end()); }
    TypeListeCoordListeSelec GetCellulesSelectionnees() override { return FCellulesSelectionnees; }
    bool EstValidable() override;
    TObject* GetObjet() override { return this; }
    TypeLignesSelec FiltrerLignesVisibles(const TypeLignesSelec& ALignes);
    // The selected cells emptied, in the frame and in the grid.
    void ViderCellulesSelectionnees();
    // The general check box as the list sees it: none chosen, all visible checkable lines
    // chosen, or mixed.
    TypeEtatCoche GetEtatCocheGeneraleParDefaut();
    // The column kept by the mouse handler for GetLignesSelectionnables (-1: the last visible).
    void SetColonneCourante(int32_t APosition) { FColonneCourante = APosition; }

    // ---- Typed search
    int32_t ChercherLigne(const QString& ATexte);
    int32_t ChercherLigneParTexte(const QString& ATexte, bool ATriee, int32_t ALigneDebut, int32_t AColonne,
                                  const TFiltreLigne& AFiltre);

    // ==== The user's column layout (ListeSelecColonnes.cpp)
    using TProcListe = std::function<void(TListeSelec*)>;
    using TProcBoutonCumulEnListe = std::function<void(TListeSelec*, bool ADown)>;
    TProcListe FProcBoutonCle;
    bool FValeurBoutonCle = false;
    TProcBoutonCumulEnListe FProcBoutonCumulEnListe;
    // After the user changed the layout: chooser, move or resize.
    TProcListe FProcApresChangementColonnes;
    QList<RefPtr<IUtilitaireAffichageColonneDynamique>> FUtilitairesColonnes;
    // Nil AProc: the key button opens the column chooser.
    void SetBoutonCle(TProcListe AProc, const QString& AHint, bool AValeur);
    // True when the user validated the chooser.
    bool ChoisirColonnes();
    void RelireColonnesListe(bool ALireLargeurs);
    // The option bits of OptionsPersistanceColonnes the layout is saved and loaded with.
    uint8_t GetOptionsPersistance() const;
    bool AvecColonneCoche() const;
    int32_t GetColonneTitreLignesFixes() const;
    void SetBoutonDeploiement(bool AVisible, bool ADown, const QString& AHint);
    void SetBoutonCumulEnListe(bool ADown, bool AEnabled, TProcBoutonCumulEnListe AProc);
    void SetBoutonCumulEnListeActif(bool AEnabled);
    void SurClicBoutonCumulEnListe();
    // Merged cells: the width of AColonne's cell on ALigne (AColonne becomes the merge's first
    // column), and its row height grown by the lines a vertical merge covers (AAutres: that
    // growth; ADansFusion: ALigne is inside a merge, not its first line).
    int32_t GetLargeurFusionnee(int32_t ALigne, int32_t& AColonne, const TypeOptionsAffichageCellule& AOptions);
    // ARect, a cell's rectangle, widened to its merge (ADecaler: one pixel right); False when
    // columns to merge are asked and no run of them holds the cell.
    bool GetRectFusionne(int32_t ALigne, TRect& ARect, int32_t& AColonne, const TypeOptionsAffichageCellule& AOptions,
                         bool ADecaler);
    int32_t GetHauteurLigneFusionnee(int32_t ALigne, int32_t AColonne, const TypeOptionsAffichageCellule& AOptions,
                                     int32_t& AAutres, bool& ADansFusion);
    // Rows as high as their cells' texts, under cSelecAdapterHauteurLignes only.
    void AdapterHauteurLigne(int32_t ALigne, bool AMasquer, bool AEncadrer);
    void AdapterHauteursLignes();
    // Texts measured so far, by text, width and kind.
    qsizetype NombreMesuresHauteur() const { return FHauteursMesurees.size(); }
    // The handlers of the panel's column events.
    void ListeChoixCalcColWidth(QObject* ASender, int32_t ACol, int32_t& AWidth, bool& AAccept);
    bool ListeChoixActionPersoColonne(QObject* ASender, TActionPersoColonne AAction);
    void ListeChoixSurAutoriserTri(QObject* ASender, int32_t X, int32_t Y, const QString& ANomCol, bool& AAccept);
    bool ListeChoixSurAutoriserDeplacementColonne(QObject* ASender, int32_t ADe, int32_t AVers);
    void ListeChoixSurColonneDeplacee(QObject* ASender, int32_t ADe, int32_t AVers);
    void ListeChoixSurAutoriserChangerTailleColonne(QObject* ASender, int32_t ACol, bool& AAccept);
    void ListeChoixSurRedimensionnementColonne(QObject* ASender);

    // ==== Editing, creation, deletion and moving lines (ListeSelecEdition.cpp)
    // Change notifications to the container: kind 0 created (-1), 1 edited (the line), 2 deleted
    // and 3 moved (MinInt).
    static constexpr int32_t cModificationCreation = 0;
    static constexpr int32_t cModificationEdition = 1;
    static constexpr int32_t cModificationSuppression = 2;
    static constexpr int32_t cModificationDeplacement = 3;
    bool EstCelluleEditable(int32_t AColonne, int32_t ALigne);
    // ARect, the cell's rectangle in the frame, is not read here; the edited line comes back in
    // ALigne when the content moved the record.
    bool EditerCellule(int32_t& ALigne, int32_t AColonne, const TRect& ARect, bool AFinEdition);
    bool EditerLigne(int32_t& ALigne);
    // 2 cancelled, 3 edited.
    int32_t EditerColonnesLigne(TypeModeEditionSelec AMode, int32_t ALigne, const QList<int32_t>& AColonnes);
    TypeLignesSelec GetLignesEditables(int32_t AColonne);
    // Scrolls the grid until the cell shows; the rectangle in the frame's client coordinates.
    TRect GetRectCelluleEdition(TRect& ARect, int32_t AColonneGrille, int32_t ARangGrille);
    void BoutonCrayonClick(QObject* ASender = nullptr);
    bool CreerDepuisLigneNouveau(int32_t AColonne, const TRect& ARect, bool AFinEdition);
    void SupprimerSelection();
    void BoutonPoubelleClick(QObject* ASender = nullptr);
    void BoutonFlecheClick(QObject* ASender, int32_t ADirection);
    // When exactly one of A and B is in S, it is replaced by the other.
    static void EchangerDansEnsemble(TEnsembleLignes& S, int32_t A, int32_t B);
    void NotifierEtatEdition(bool AEdition);
    void NotifierModificationContenu(int32_t AGenre, int32_t AValeur);
    // 0 at rest, 1 entering a new line, 2 a column refused, 3 the last column entered.
    uint8_t EtatCreation() const { return FEtatCreation; }

    // ==== Events of the inner list (ListeSelecEvenements.cpp)
    // Milliseconds of a steady clock, and the double-click time; the system's unless a test sets them.
    using THorlogeMs = std::function<uint64_t()>;
    using TDelaiDoubleClic = std::function<int32_t()>;
    void SetHorloge(THorlogeMs AHorloge) { FHorloge = std::move(AHorloge); }
    void SetDelaiDoubleClic(TDelaiDoubleClic ADelai) { FDelaiDoubleClic = std::move(ADelai); }
    uint64_t MaintenantMs() const;
    int32_t DelaiDoubleClicMs() const;
    using TFonctionTexte = std::function<QString()>;
    TFonctionTexte FFonctionLibelleExtraction;
    TFonctionTexte FFonctionHintExtraction;
    TFonctionTexte FFonctionLibelleSelection;
    TFonctionTexte FFonctionZoneLibre;
    bool FDoubleClicValide = true;
    uint64_t TickDernierClic() const { return FTickDernierClic; }
    bool ValidationParDoubleClic() const { return FValidationParDoubleClic; }
    int32_t LigneAncre() const { return FLigneAncre; }
    int32_t LigneCourante() const { return FLigneCourante; }
    int32_t ColonneCourante() const { return FColonneCourante; }
    const QString& MessageSuppression() const { return FMessageSuppression; }
    bool ScrollEnCours() const { return FScrollEnCours; }
    const QList<QPointer<TControleParesseuxBase>>& ControlesParesseux() const { return FControlesParesseux; }

    // The handlers of the list panel's events (wired once, at construction).
    void ListeChoixMouseDown(QObject* ASender, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X,
                             int32_t Y);
    void ListeChoixDblClick(QObject* ASender);
    void ListeChoixKeyDown(QObject* ASender, int32_t& AKey, Qt::KeyboardModifiers AShift);
    QString ListeChoixHintTitre(QObject* ASender, int32_t ACol, int32_t ARow);
    QString ListeChoixSurAccederHint(QObject* ASender, int32_t ACol, int32_t ARow, const QString& ANomCol,
                                     int32_t& ALargeurSup);
    bool ListeChoixSurForcerHint(QObject* ASender, int32_t ARow, const QString& ANomCol);
    QString ListeChoixBoutonCumulHint(uint32_t ANumero, TypeBoutonCumul ABouton);
    void ListeChoixBoutonCumulClick(QObject* ASender, uint32_t ANumero, TypeBoutonCumul ABouton, TRect ARect);
    void ListeChoixBoutonDeploiementClick(QObject* ASender);
    void ListeChoixSurDeploiement(QObject* ASender, bool ADeploye);
    void ListeChoixSurAfficherInfos(QObject* ASender);
    int32_t ListeChoixSurParseur(QObject* ASender, const QString& ATexte);
    void ListeChoixSelectKind(QObject* ASender, int32_t ACol, int32_t ARow, TypeCellSelectKind& AKind);
    bool ListeChoixSurRequeteSelection(QObject* ASender, TListCoord ACellule);
    void ListeChoixSurSelection(QObject* ASender);
    bool ListeChoixSurRequeteModification(QObject* ASender, TListCoord ACellule);
    bool ListeChoixSurRequeteCreation(QObject* ASender, TListCoord ACellule);
    bool ListeChoixSurRequeteSuppression(QObject* ASender, TListCoord ACellule);
    void ListeChoixSurSuppression(QObject* ASender);
    void ListeChoixSurTerminerEdition(QObject* ASender);
    bool ListeChoixDragCreate(QWidget* ASender, TListCoord AOrigine, TDragControlVelloria* ADrag);
    void ListeChoixDragInfos(QObject* ASender, TDragControlVelloria* ADrag, TDragState AEtat, TListCoord AOrigine,
                             TListCoord ADestination);
    QString ListeChoixDragTitle(QObject* ASender, int32_t ACol, int32_t ARow);
    void ListeChoixOnDropInfos(QObject* ASender, TDragControlVelloria* ADrag, TDropTargetInfo ACible,
                               TListCoord AOrigine, TListCoord ADestination);
    void ListeChoixSurUpdateEtatBoutonsFleches(QObject* ASender, bool& ABasEnabled, bool& AHautEnabled);
    void ListeChoixResize();
    void ListeChoixRowHeightsChanged(QObject* ASender);
    void ListeChoixOnBeforeScroll(QObject* ASender);
    void ListeChoixPreTopLeftChanged(QObject* ASender, TListCoord AAncien, TListCoord ANouveau);
    void ListeChoixScrollBarMouseUp(QObject* ASender);
    void OnTimeoutScroll();

    // False outside the cells; AColonne -1 outside the visible content columns.
    bool CelluleSousSouris(int32_t AX, int32_t AY, int32_t& AColonne, int32_t& ALigne, int32_t& ANiveau);
    TypeCoordListeSelec CoordListeEnCoordContenu(TListCoord ACoord) const;
    bool ExtensionSelectionEnCours() const;
    bool EstSelectionSimple() const;
    // The grid's rows made the given ones without asking the content.
    void SelectionnerRangsGrille(const QList<int32_t>& ARangs);
    void SelectionnerLigneGrille(int32_t ARang);
    void SelectionnerLignesGrille(const TypeLignesSelec& ALignes);
    void LibererControlesParesseux();
    void ReinitialiserLibelles();
    // Lazy in-cell controls post these to the frame (the number is the event's type).
    static constexpr int32_t cMessageEnregistrementControle = 0x0449;
    static constexpr int32_t cMessageEtatControle = 0x044A;
    static QEvent::Type TypeEvenementControle(int32_t AMessage);
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

protected:
    void DoPostResize() override;
    void resizeEvent(QResizeEvent* AEvent) override;
    bool event(QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    friend class TContenuSelec;
    void ConstructionCommune(bool AIntegree);
    void Disposer();
    void PreparerListe();
    void CreerColonnes();
    void CreerColonneCoche();
    void DecocherIncompatibles(int32_t ALigne);
    // The grid's rows (line + 1) of the chosen lines; ALimite excludes lines from that one on.
    TypeEnsemble<uint32_t> RangsLignesAjoutees(int32_t ALimite) const;
    // True when the grid's whole selection is already exactly these rows.
    bool GrilleMontreRangs(const TypeEnsemble<uint32_t>& ARangs) const;
    // The grid repaints at once on every change of its selection: rows it already shows are
    // not given again.
    void AffecterRangsGrille(const TypeEnsemble<uint32_t>& ARangs);
    void ApresChangementCoche(int32_t ALigne, bool ACochee);
    // What follows a check change, done at once or at the end of a run of them.
    void SuivreChangementCoche(bool ACochee);
    // Each line's initial check state as the content answers it for the lines as they stand.
    void EnregistrerEtatsCocheInitiaux();
    void MettreAJourLibelleSelection();
    TypeLignesSelec FiltrerLignes(const std::function<bool(int32_t)>& AFiltre) const;
    bool EstCocheeDUneFacon(int32_t ALigne) const;
    TypeEtatCoche EtatInitial(int32_t ALigne) const;
    static constexpr uint8_t EtatNonEnregistre = 0xFF;
    static constexpr uint8_t EtatCalcule = 0xFE;
    uint8_t EtatEnregistre(int32_t ALigne) const
    {
        return ALigne >= 0 && size_t(ALigne) < FEtatsCocheInitiaux.size() ? FEtatsCocheInitiaux[size_t(ALigne)]
                                                                          : EtatNonEnregistre;
    }
    bool ListeFiltree() const;
    void AttacherA(TContenuSelec* AContenu);
    // The content is being destroyed: the list forgets it.
    void ContenuDetruit(TContenuSelec* AContenu);
    void SurComboBoxTriChange(QObject*) { ComboBoxTriChange(); }
    void SurMenuConstruit(TVWPopupMenu*) { OuvrirPopupMenu(); }
    void SurTrierColonnes(QObject* ASender, const QList<int32_t>& ANiveaux);
    bool FRemplissageRegroupement = false;

    TContenuSelec*               FContenu = nullptr;   // not owned; detached when it goes
    RefPtr<IContainerListeSelec> FContainer;
    int32_t                      FNbLignes = 0;
    TEnsembleLignes              FLignesAjoutees;
    TEnsembleLignes              FLignesRetirees;
    TypeListeCoordListeSelec     FCellulesSelectionnees;
    TypeOptionsListeSelec        FOptions;
    bool                         FOptionsDefinies = false;
    bool                         FCocheAvecSelection = false;
    bool                         FListeInitialisee = false;
    bool                         FEnAjustement = false;
    int32_t                      FHauteurMin = 0;
    int32_t                      FHauteurMax = INT_MAX;
    int32_t                      FLargeurMax = INT_MAX;
    int32_t                      FLargeurPanelTri = 0;
    int32_t                      FNbLignesMin = 2;
    int32_t                      FLargeurColonneMin = 10;
    int32_t                      FNombreNiveaux = 2;
    QList<int32_t>               FColonnesEditables;
    QList<int32_t>               FColonnesEditablesNouveau;
    QList<int32_t>               FColonnesEditionUnClic;
    int32_t                      FColonneTri1 = -1;
    int32_t                      FColonneTri2 = -1;
    QString                      FLibelleCreationCourt;
    QString                      FLibelleCreationLong;
    bool                         FRechercheTriee = true;
    int32_t                      FLigneDebutRecherche = 0;
    int32_t                      FColonneRecherche = -1;
    // By line, read at every check and every choice of a long list: the state recorded at the
    // last fill, or a mark (no check box, or a state the content computes at every read).
    std::vector<uint8_t>         FEtatsCocheInitiaux;
    int32_t                      FNbEtatsCocheInitiaux = 0;      // lines recorded, computed ones included
    TypeEnsemble<int32_t>        FLignesNonDecocheesInitiales;   // recorded with a state other than unchecked
    TypeEnsemble<int32_t>        FLignesCochesCalculees;         // states the content computes, never recorded
    int32_t                      FProfondeurLotCoches = 0;
    bool                         FSuiteCocheDifferee = false;
    bool                         FSuiteCocheCochee = false;
    bool                         FCocheEnCours = false;
    uint8_t                      FEtatCreation = 0;
    bool                         FBoutonDeploiementEnfonce = false;
    RefPtr<IPersistanceColonnes> FPersistanceColonnes;
    TProcChangementTri           FProcChangementTri;
    TProcPopupMenu               FProcPopupMenu;
    QTimer*                      FTimerScroll = nullptr;   // child of the frame
    TAlign                       FAlign = TAlign::alNone;
    int32_t                      FColonneCourante = -1;
    bool                         FEnDestruction = false;

    // ==== Events of the inner list (ListeSelecEvenements.cpp)
    void AccrocherEvenementsListe();
    void DecrocherEvenementsListe();
    // The mouse-down of a check list from its step 5 on.
    void MouseDownCoche(int32_t AColonne, int32_t ALigne, int32_t ANiveau, Qt::KeyboardModifiers AShift, bool ADouble,
                        bool AAncreParClic, QPoint APoint);
    bool EditeSurDoubleClic(int32_t AColonne) const;
    void EditerCelluleSousPoint(int32_t ALigne, int32_t AColonne, QPoint APoint);
    void RecevoirControleParesseux(QEvent* AEvent);
    // Some line shows a check in some state (the selection label's colour).
    bool AvecLigneCochee();
    THorlogeMs                   FHorloge;
    TDelaiDoubleClic             FDelaiDoubleClic;
    uint64_t                     FTickDernierClic = 0;
    bool                         FValidationParDoubleClic = false;
    int32_t                      FLigneCourante = -1;
    int32_t                      FLigneAncre = -1;
    QString                      FMessageSuppression;
    bool                         FScrollEnCours = false;
    QList<QPointer<TControleParesseuxBase>> FControlesParesseux;
    // The grid's mouse event being handled is a double click; its modifiers and place.
    bool                         FAppuiDouble = false;
    Qt::KeyboardModifiers        FModificateursSouris;
    QPoint                       FPointDoubleClic;
    bool                         FDansSurSelection = false;

    // ==== The user's column layout (ListeSelecColonnes.cpp)
    void AccrocherEvenementsColonnes();
    void DecrocherEvenementsColonnes();
    void AccrocherRedimensionnementColonne();
    void SuivreRedimensionnementColonne();
    // Fixed columns and total rows after the visible columns changed; ATitreTotal -1: none.
    void AppliquerColonnesFixesEtTotaux(int32_t ATitreTotal);
    int32_t MesurerHauteurTexte(const QString& ATexte, int32_t ALargeur, bool AHtml);
    QHash<QString, int32_t>      FHauteursMesurees;
};
