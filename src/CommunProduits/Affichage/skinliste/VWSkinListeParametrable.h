#pragma once
// The print layout box of a list: the user orders the printed columns by dragging their titles
// and sets their printed widths by dragging their borders. A header above the columns shows the
// printed zone as a dimension line, a separator marks the zone's right edge and the part of the
// list beyond it is hatched; while a border is dragged the new width shows in millimetres, with
// a red bar where the columns will end. The box edits a layout only: the host adds the column
// objects (each keeps its printed width in LargeurMM) and hears of every change through the
// box's events or, failing a handler, through an optional column manager.
// GUI thread only.
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QList>
#include <functional>

class TVWSkinPanel;
class TVWSkinTransfert;

// Hears what no event handler of the layout box or of the print-settings panel takes.
struct IGestionnaireColonnes : virtual IInterface
{
    VW_INTERFACE(IGestionnaireColonnes, "{F363ABBE-382D-4F91-A490-9D46FBB125FC}")
    virtual void ActualiserPointeurInfosColonne() = 0;
    virtual void SurColonneDeplacee() = 0;
    // The sort levels (1, 2) whose column or direction changed.
    virtual void SurTrierColonnes(const QList<int32_t>& ATrisChanges) = 0;
    // The print-settings panel's transfer of the printed columns.
    virtual bool SurAutoriserBoutonBas(TVWSkinTransfert* ATransfert) = 0;
    virtual bool SurAutoriserBoutonHaut(TVWSkinTransfert* ATransfert) = 0;
    virtual void SurListeChange(TVWSkinTransfert* ATransfert) = 0;
    virtual bool SurRequetePassage(uint32_t AElement) = 0;
    virtual void SurMoveItem(TVWSkinTransfert* ATransfert, uint32_t ANouvelElementInf, uint32_t ANouvelElementSup) = 0;
    virtual QString SurInfoDragDestination(TVWSkinTransfert* ATransfert, int32_t ACol, int32_t ARow) = 0;
    virtual QString SurInfoDragOrigine(TVWSkinTransfert* ATransfert, int32_t ACol, int32_t ARow) = 0;
};

// A moved column: its old and new display positions.
using TMovedEvent = std::function<void(QObject* Sender, int32_t AFromIndex, int32_t AToIndex)>;
using TTrisChangesEvent = std::function<void(QObject* Sender, const QList<int32_t>& ATrisChanges)>;
using TNotifyEventListeParametrable = std::function<void(QObject* Sender)>;

class TVWSkinListeParametrable : public TVWCustomGroupBox
{
    VW_CLASS(TVWSkinListeParametrable, TVWCustomGroupBox)
public:
    // With a parent the box is activated at once (see SetParent below); a host that hangs
    // SurDefinirColonne creates the box without one and parents it afterwards.
    explicit TVWSkinListeParametrable(QWidget* AParent = nullptr);
    ~TVWSkinListeParametrable() override;

    // The title with one blank on each side.
    void Loaded();

    // ---- Published
    double RapportPositionHorsZone() const { return FRapportPositionHorsZone; }
    // Only 0 < x <= 1; the new share takes effect at the next resize.
    void SetRapportPositionHorsZone(double AValeur);
    int32_t NombreLignesTitre() const;
    // n title rows and one row under them.
    void SetNombreLignesTitre(int32_t AValeur);
    int32_t NombreTris() const;
    void SetNombreTris(int32_t AValeur);
    TMovedEvent SurColonneDeplacee;
    TTrisChangesEvent SurTrierColonnes;
    // The host adds its columns to Liste() here when the box gets a parent.
    TNotifyEventListeParametrable SurDefinirColonne;
    TNotifyEventListeParametrable ActualiserPointeurInfosColonne;

    // ---- Set by the host: the printed zone's width (the page width less the margins) and
    // the manager that hears what no event takes.
    double LargeurZoneMM() const { return FLargeurZoneMM; }
    void SetLargeurZoneMM(double AValeur);
    IGestionnaireColonnes* Gestionnaire() const { return FGestionnaire.Get(); }
    void SetGestionnaire(IGestionnaireColonnes* AGestionnaire) { FGestionnaire = AGestionnaire; }

    // ---- Children and state
    TVWSkinListe* Liste() const { return FListe; }
    TVWSkinPanel* PanelZoneImprimee() const { return FPanelZoneImprimee; }
    TVWSkinPanel* PanelSeparation() const { return FPanelSeparation; }
    int32_t LargeurZonePX() const { return FLargeurZonePX; }
    int32_t DecalageGauche() const { return FDecalageGauche; }
    const QString& LibelleZone() const { return FLibelleZone; }
    const QString& LibelleUnite() const { return FLibelleUnite; }

    // ---- Operations
    // The zone's width on screen from the share and the box's width, then the column widths.
    void CalculerLargeurZonePX();
    // The client height that shows every row, the header and three more rows.
    void AjusterHauteur();
    using TVWCustomGroupBox::AjusterHauteur;
    // Each column's printed width in pixels, then the separator.
    void AppliquerLargeurs();
    void PositionnerSeparation();
    void SignalerModificationColonnes();
    // The printed width in whole millimetres of the column at 1-based display position; 0 when
    // there is none.
    int32_t GetLargeurMMColonne(int32_t APosition) const;
    double PixelsVersMM(double APixels) const;
    int32_t MMVersPixels(double AMM) const;
    // The header's text: "Zone imprimée : 180 mm".
    QString TexteZoneImprimee() const;

    // ---- What the box hangs on its children
    void DessinerZoneImprimee(QObject* ASender);
    void HachurerHorsZone(QObject* ASender, int32_t AEtape, bool& AAutoriser);
    void DessinerRedimensionnement(TCanvas& ACanvas, int32_t ACol, const TRect& ARect);
    void ListeColonneDeplacee(QObject* ASender, int32_t AFromIndex, int32_t AToIndex);
    void ListeTailleColonneChangee(QObject* ASender, int32_t ANumero);
    void ListeTrisChanges(QObject* ASender, const QList<int32_t>& ATrisChanges);
    void ListeDefilement(QObject* ASender, TListCoord AAncien, TListCoord ANouveau);
    void ListeMouseMove(QObject* ASender, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y);
    QString ListeHintTitre(QObject* ASender, int32_t AColonne, int32_t ALigne, const QString& ANomCol,
                           int32_t& ALargeurSup);

protected:
    bool event(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // Activation by a new parent: its height, the host's columns, the widths.
    void SetParent();
    // The header along the top of the client area, the list under it.
    void Disposer();

    TVWSkinPanel* FPanelZoneImprimee = nullptr;   // children of the box
    TVWSkinListe* FListe = nullptr;
    TVWSkinPanel* FPanelSeparation = nullptr;
    double  FRapportPositionHorsZone = 0.8;
    double  FLargeurZoneMM = 0;
    int32_t FLargeurZonePX = 0;
    int32_t FDecalageGauche = 0;
    QString FLibelleZone;
    QString FLibelleUnite;
    RefPtr<IGestionnaireColonnes> FGestionnaire;
    bool    FEnDestruction = false;
};
