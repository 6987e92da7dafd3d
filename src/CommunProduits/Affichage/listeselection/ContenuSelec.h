#pragma once
// The model behind every selection list: the list frame holds no data of its own and asks its
// content how many lines there are, what each cell shows, which lines carry a check box and in
// which initial state, and what may be selected, edited, created, deleted, moved or dragged.
// Lines are the content's own numbers (0 to count - 1, -1 the creation line); column -1 is the
// check column, or the whole line. The list argument is the list that asks; a content may be
// asked by several lists and must not keep one between calls.
//
// The content outlives no list that shows it: it keeps the lists it is attached to and detaches
// them when it is destroyed.
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/listeselection/InterfacesListeSelec.h"
#include "CommunProduits/Affichage/tablesaff/TypesListeSelec.h"
#include "core/ObjetInterfacable.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <exception>
#include <functional>

class TCanvas;
class TDragControlVelloria;
class TGraphic;
class THtmlDocument;
class TVWPopupMenu;
struct IInterfaceurListe;
class TDrawControl;
class TVelloriaListe;

// ---- Display options of cells and titles (filled by the content, read by TInfoColonneListeSelec)

// A button drawn in a cell or a title.
struct TypeBoutonCellule
{
    QString                Nom;
    QString                Image5Etats;   // resource name of the strip of five state pictures
    TypeGenreBoutonCellule GenreBouton = TypeGenreBoutonCellule::GB_Action;
    TypeInfoChar           InfoChar;
    bool                   OrnaFont = false;
    TVWPopupMenu*          PopupMenu = nullptr;   // not owned
    bool                   Btn3Pts = false;
    QString                Hint;
    std::function<void(TDrawControl*)> OnClick;
    TPicTextPosition       Pos = TPicTextPosition::ptpLeftPicCenterTxt;
};

// How one cell is drawn; filled by the content, read by the column descriptor.
struct TypeOptionsAffichageCellule
{
    int32_t                        FRang = 0;
    TVelloriaListe*                FListe = nullptr;
    bool                           FFixedCell = false;
    TypeAffichageCellule           FTypeCellule = TypeAffichageCellule::caa_Standard;
    bool                           FAfficherEnHtml = false;
    bool                           FConserverFondCelluleHtml = false;
    TColor                         FCouleur = 0;
    bool                           FEstSelectionne = false;
    TypeTotalStyle                 FTotalStyle = TypeTotalStyle::tsDarkTotal;
    QList<TypeBoutonCellule>       FBoutonsCellule;
    bool                           AlternerCouleurs = false;
    bool                           EstEditable = false;
    bool                           FusionLigneEntiere = false;
    QList<int32_t>                 ColsContenuAFusionner;
    QPair<int32_t, int32_t>        RowsViewAFusionner{0, 0};   // first and last line; equal: no vertical merge
    TAlignment                     HAlign = TAlignment::taLeftJustify;
    TVerticalAlignment             VAlign = TVerticalAlignment::taAlignTop;
    TFontStyles                    FontStyles;
    TColor                         FontColor = 0;   // CouleurAucune: the list's colour
    bool                           FontColorMemeSurSelection = false;
    TBrushStyle                    BrushStyle = TBrushStyle::bsSolid;
    int32_t                        Indentation = 0;
    int32_t                        MargeGauche = 0;
    int32_t                        MargeDroite = 0;
    int32_t                        DecalageDroiteTexte = -1;
    bool                           AppliquerHauteurLigneDefaut = false;
    TypeInfoCumul                  InfosCumul;
    TypeInfosCell                  SpecialiserCell;

    static TypeOptionsAffichageCellule Create(TVelloriaListe* AListe, int32_t ARang, bool AFixedCell);
    void InitStandard();
    void InitCumul(int32_t ALvl, bool AEditable);
    bool InitTotal(TypeTotalStyle ATotalStyle);
    void InitShade() { FTypeCellule = TypeAffichageCellule::caa_Shade; }
    void InitDeactivated() { FTypeCellule = TypeAffichageCellule::caa_Deactivated; }
    void InitCouleur(TColor AColor);
    void AfficherHtml(bool AConserverFondCellule);
    void AjouterBouton(const QString& ANom, const QString& AImage, const QString& AHint,
                       std::function<void(TDrawControl*)> AOnClick, TPicTextPosition APos);
    void AjouterBouton(const QString& ANom, const TypeInfoChar& AOrnaFont, const QString& AHint,
                       std::function<void(TDrawControl*)> AOnClick, TPicTextPosition APos);
    void AjouterBouton3Pts(const QString& ANom, const QString& AHint, std::function<void(TDrawControl*)> AOnClick,
                           TPicTextPosition APos);
    TListOkTDrawState GetState() const;
};

// How one title cell is drawn.
struct TypeOptionsAffichageTitre
{
    bool                     FCelluleFusionnee = false;
    QList<int32_t>           FColsContenuFusion;
    TypeLigneTitre           FBottomRowFusion = 0;
    TypeLigneTitre           FTopRowFusion = 0;
    QList<TypeBoutonCellule> FBoutonsCellule;
    bool                     FAfficherCoche = false;
    TypeCocheSelec           FEtatCocheSelec = TypeCocheSelec::csPasDeCoche;
    QString                  FTitreColBtnCle;   // the column's caption in the column chooser
    TBrushStyle              BrushStyle = TBrushStyle::bsSolid;

    static TypeOptionsAffichageTitre Create() { return {}; }
    void FusionnerCellules(const QList<int32_t>& AColonnes, TypeLigneTitre ATopRow, TypeLigneTitre ABottomRow);
    void AjouterBouton(const QString& ANom, const QString& AImage, const QString& AHint,
                       std::function<void(TDrawControl*)> AOnClick, TPicTextPosition APos);
    void AjouterBouton(const QString& ANom, const TypeInfoChar& AOrnaFont, const QString& AHint,
                       std::function<void(TDrawControl*)> AOnClick, TPicTextPosition APos);
    void AjouterBouton3Pts(const QString& ANom, const QString& AHint, std::function<void(TDrawControl*)> AOnClick,
                           TPicTextPosition APos);
    void AjouterBoutonParametres(const QString& AHint, std::function<void(TDrawControl*)> AOnClick);
    void AjouterBoutonPopup(TVWPopupMenu* APopupMenu, const QString& AHint,
                            std::function<void(TDrawControl*)> AOnClick);
    void AjouterBoutonAction(const TypeInfoChar& AInfoChar, const QString& AHint,
                             std::function<void(TDrawControl*)> AOnClick, const QString& ATexte);
    void AfficherCoche(TypeCocheSelec AEtatCoche);
};

// How a cell's picture or glyph is drawn.
struct TypeOptionsAffichageImageCellule
{
    TAlignment         HAlign = TAlignment::taCenter;
    TVerticalAlignment VAlign = TVerticalAlignment::taVerticalCenter;
    bool               TextePourExportCSVUniquement = false;   // the text only goes to the CSV export
    TColor             FontColor = 0;
    QString            Hint;

    static TypeOptionsAffichageImageCellule Create() { return {}; }
};

// ---- End of the display options

// The deletion mode TraiterException receives beside the three edition modes.
inline constexpr int32_t cModeSuppressionSelec = 3;

class TContenuSelec : public TObjetInterfacable
{
    VW_CLASS(TContenuSelec, TObjetInterfacable)
public:
    using TProcLibelle = std::function<QString()>;

    TContenuSelec();
    // Detaches every list still showing the content.
    ~TContenuSelec() override;

    std::function<void(TListeSelec*, TProcLibelle)> FSurChangementLibelleExtraction;
    TProcLibelle FTexteLibelleSelection;
    TProcLibelle FTexteLibelleExtraction;

    virtual void GetInterfaceurListe(RefPtr<IInterfaceurListe>& AInterfaceur);
    virtual void AvantChangementTri(TListeSelec* AListe);
    virtual void ApresChangementTri(TListeSelec* AListe);
    virtual bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees,
                                    const TypeLignesSelec& ARetirees) = 0;
    // True means failure: the list keeps its grid.
    virtual bool Remplir(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees,
                         int32_t& ANbLignes, bool AGarderSelection) = 0;
    virtual bool EstLigneCumul(TListeSelec* AListe, int32_t ALigne);
    virtual void GetModeSelectionCellule(TListeSelec* AListe, int32_t AColonne, int32_t ARang, int32_t& AGenre);
    virtual int32_t GetNbLignes(TListeSelec* AListe);
    virtual void SurAttachementListe(TListeSelec* AListe);
    virtual void SurRequeteSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne, bool& AAccepter);
    virtual bool AutoriserSelection(TListeSelec* AListe, int32_t ALigne, int32_t AColonne);
    virtual void CocherLignes(TListeSelec* AListe, int32_t AEtat, const TypeLignesSelec& ALignes);
    virtual bool NumeroEnLigne(uint32_t ANumero, int32_t& ALigne);
    virtual bool LigneEnNumero(int32_t ALigne, uint32_t& ANumero);
    virtual bool MettreAJourLignes(TListeSelec* AListe, bool A, bool B, TypeLignesSelec& AAjoutees,
                                   TypeLignesSelec& ARetirees);
    virtual TypeLignesSelec GetLignesDeMemeReference(int32_t ALigne);
    virtual void SurListeInitialisee(TListeSelec* AListe);
    virtual bool MettreAJourColonnes(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees);
    virtual TypeEtatCoche GetEtatCocheInitial(TListeSelec* AListe, int32_t ALigne);
    virtual TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe);
    virtual bool AvecCoche(int32_t ALigne);
    virtual bool SansCocheLigne(int32_t ALigne);
    virtual bool EstCocheEditable(int32_t ALigne);
    virtual bool GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, TypeLignesSelec& ALignes);
    virtual bool EstSelectionnable(TListeSelec* AListe, int32_t ALigne, const TRect& ARect, TypeEtatCoche AEtat,
                                   TCanvas* ACanvas);
    virtual void SurDecocherLigne(TListeSelec* AListe, int32_t ALigne);
    virtual void SurDeploiement(TListeSelec* AListe, int32_t ALigne, bool ADeploye);
    virtual void SurBoutonDeploiement(TListeSelec* AListe, bool ABoutonEnfonce);
    virtual void SurClicBoutonCumul(TListeSelec* AListe, int32_t ALigne, int32_t ABouton, const TRect& ARect);
    virtual QString GetHintBoutonCumul(TListeSelec* AListe, int32_t ALigne, int32_t ABouton);
    virtual void SurMouseDownTitre(TListeSelec* AListe, int32_t ANiveau, int32_t AColonne, QPoint APoint);
    virtual void SurSelection(TListeSelec* AListe);
    virtual void SurMouseDown(TListeSelec* AListe, int32_t ALigne, int32_t AColonne, Qt::KeyboardModifiers AShift,
                              QPoint APoint);
    virtual void SurKeyDown(TListeSelec* AListe, int32_t& AKey, Qt::KeyboardModifiers AShift);
    virtual bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne);
    virtual bool EditerPlusieurs(TListeSelec* AListe, int32_t AEtat, int32_t& ALigne);
    virtual bool AutoriserCreation(TListeSelec* AListe);
    // True when the line was created (asked again with each state; the answer to state 3 counts).
    virtual bool Creer(TListeSelec* AListe, int32_t AEtatCreation);
    // AMode: an edition mode (0 to 2) or cModeSuppressionSelec. True swallows the exception.
    virtual bool TraiterException(int32_t AMode, const std::exception& AException);
    virtual void SignalerSuppressionImpossible(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    virtual bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    virtual void ApresSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes);
    virtual bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes, QString& AMessage);
    virtual bool AutoriserDebutGlisser(TListeSelec* AListe, int32_t ADrag, const TypeCoordListeSelec& AOrigine);
    virtual void SurInfosGlisser(TListeSelec* AListe, TDragControlVelloria* AInfos, TDragState AEtat,
                                 const TypeCoordListeSelec& AOrigine, const TypeCoordListeSelec& ADestination);
    virtual QString GetTitreGlisser(TListeSelec* AListe, const TypeCoordListeSelec& AOrigine);
    virtual void SurDeposer(TListeSelec* AListe, TDragControlVelloria* AInfos, TDropTargetInfo ACible,
                            const TypeCoordListeSelec& AOrigine, const TypeCoordListeSelec& ADestination);
    virtual bool AutoriserDepot(TListeSelec* AListe, const TypeCoordListeSelec& AOrigine,
                                const TypeCoordListeSelec& ADestination, bool AEnGlisser);
    virtual int32_t DeplacerLignes(TListeSelec* AListe, const TypeCoordListeSelec& ASource,
                                   const TypeCoordListeSelec& ACible);
    virtual void GetLignesVoisines(TListeSelec* AListe, int32_t ALigne, int32_t& APrecedente, int32_t& ASuivante);
    // -2: let the list search.
    virtual int32_t ChercherLigne(TListeSelec* AListe, const QString& ATexte);
    virtual QString GetTexteCelluleRecherche(TListeSelec* AListe, int32_t AColonne, int32_t ALigne);
    // AListe may be nil: the content is sorted before any list shows it.
    virtual void Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2);
    virtual bool AutoriserTri(TListeSelec* AListe, int32_t AColonne, QPoint APoint);
    virtual bool SontCompatibles(TListeSelec* AListe, int32_t ALigne, int32_t AAutreLigne);
    // False when SontCompatibles answers True for every pair: a check then examines no other
    // line, so that a click on a long choice costs only what it changes. The default keeps
    // every content examined.
    virtual bool AvecIncompatibilites(TListeSelec* AListe);
    virtual QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne);
    // True when the cell of content column AColonne, on every data line, is its GetTexteCellule
    // text alone in a standard cell: no picture, glyph, button, merge, margin or drawing of the
    // content's own (AHtml True: that text shown as HTML, without a document). The copy and the
    // quick search then read the text instead of drawing each cell. FTexteSeul by default, AHtml False.
    virtual bool EstTexteSeul(TListeSelec* AListe, int32_t AColonne, bool& AHtml);
    virtual bool GetOptionsAffichageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                            TypeOptionsAffichageCellule& AOptions);
    virtual QString GetTexteFixedBottomRow(TListeSelec* AListe, int32_t AColonne, int32_t ARang,
                                           TypeOptionsAffichageCellule& AOptions);
    virtual TGraphic* GetImageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                      TypeOptionsAffichageImageCellule& AOptions);
    virtual TypeInfoChar GetCaractereCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                             TypeOptionsAffichageImageCellule& AOptions);
    virtual TGraphic* GetImageFixedBottomRow(TListeSelec* AListe, int32_t AColonne, int32_t ARang,
                                             TypeOptionsAffichageImageCellule& AOptions);
    virtual THtmlDocument* GetDocumentHtmlCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne);
    virtual void DessinerCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                 const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas, const TRect& ARect);
    virtual void DessinerFixedBottomRow(TListeSelec* AListe, int32_t AColonne, int32_t ARang,
                                        const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                                        const TRect& ARect);
    virtual void DessinerCelluleOverlay(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, const TRect& ARect,
                                        TCanvas* ACanvasOverlay, bool ASurLigneNouveau, bool ARafraichir);
    virtual QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau);
    virtual QString GetSousTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau);
    virtual TGraphic* GetImageTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau,
                                    TPicTextPosition& APosition);
    virtual TypeInfoChar GetCaractereTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau);
    // Note the order: level before column.
    virtual bool GetOptionsAffichageTitre(TListeSelec* AListe, int32_t ANiveau, int32_t AColonne,
                                          TypeOptionsAffichageTitre& AOptions);
    virtual void DessinerTitre(TListeSelec* AListe, int32_t ANiveau, int32_t AColonne, TCanvas* ACanvas,
                               const TRect& ARect);
    virtual bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne);
    virtual bool EstCocheVerrouillee(int32_t ALigne);
    virtual QString GetHintCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, bool& AForce);
    virtual QString GetHintFixedBottomRow(TListeSelec* AListe, int32_t AColonne, int32_t ARang);
    virtual QString GetHintTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau);
    virtual void DoubleClickFixedBottomRow(TListeSelec* AListe, int32_t AColonne, int32_t ARang);
    virtual int32_t GetHauteurLigne(TListeSelec* AListe, int32_t ALigne);
    virtual bool AutoriserCalculLargeurColonne(int32_t AColonne);
    virtual bool EstValidable(TListeSelec* AListe, const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees);
    virtual bool EstCliquable(TListeSelec* AListe, int32_t ALigne);
    virtual void SurRecherche(TListeSelec* AListe, int32_t ALigne);
    virtual void SurClicNoeudHtml(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, Qt::KeyboardModifiers AShift,
                                  TObject* ABlocs, TObject* ANoeuds);
    virtual void AvantNavigationHtml(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, TObject* ANoeud,
                                     uint32_t AFlags);
    virtual void ApresLiberationControles(TListeSelec* AListe);

    // ---- End of an edit sequence
    // The frame ended a cell edit, a line edit, a creation, a deletion or a move: a content that
    // put off its ordering while the sequence ran catches up here.
    virtual void SurFinEditionListe(TListeSelec* AListe);

    // ---- Check states computed from other lines
    // True when the line's initial check state follows the states of other lines (a group
    // computed from its children): the list asks for it at every read instead of recording it.
    virtual bool EstCocheCalculee(int32_t ALigne);

    // The lists that show the content now (kept by the lists themselves).
    const QList<TListeSelec*>& ListesAttachees() const { return FListesAttachees; }

protected:
    // Set at construction by a content whose every cell is its text alone, as plain text.
    bool FTexteSeul = false;

    // The list's follow-up of a check change (the choice handed back to the content, the
    // selection label, the buttons, the repaint), for a content that set several checks itself.
    static void ApresChangementCocheListe(TListeSelec* AListe, int32_t ALigne, bool ACochee);

private:
    friend class TListeSelec;
    QList<TListeSelec*> FListesAttachees;   // not owned
};

// Lines that never change once given: attached through SetContenuSimple or SetContenuStrings.
class TContenuSelecSimple : public TContenuSelec
{
    VW_CLASS(TContenuSelecSimple, TContenuSelec)
public:
    using inherited::inherited;
    bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees,
                            const TypeLignesSelec& ARetirees) override;
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees, int32_t& ANbLignes,
                 bool AGarderSelection) override;
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
};
