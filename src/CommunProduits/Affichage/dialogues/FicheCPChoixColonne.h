#pragma once
// The column chooser: the modal window in which a user picks which columns of a list are shown,
// in which order, and how many leading columns group its rows. The hidden columns are on the
// left of a two-list transfer control, the displayed ones on the right in display order; the
// cumulation box above holds the number of group levels. A variant adds one row per source of
// columns made on demand, where the user picks how many columns that source gives.
//
// Made by TInstanciateurFicheCPColonne, which the graphical application registers: the window
// answered lives as long as references to it do.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/listsupport/InfoColChoixColonne.h"
#include "CommunProduits/Affichage/skinliste/VWSkinTransfert.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class QSpacerItem;
class QVBoxLayout;
class TVWButton;
class TVWComboBox;
class TVWCustomGridPanel;
class TVWFlatBoutonImage;
class TVWGroupBox;
class TVWHTMLViewer;
class TVWLabel;
class TVWSkinPanel;

class TFicheCPChoixColonne : public TAvecInterfaces<TVWSkinForm, IFicheCPChoixColonne>
{
    VW_CLASS(TFicheCPChoixColonne, TVWSkinForm)
public:
    static constexpr int32_t NombreCumulsLimite = 8;

    explicit TFicheCPChoixColonne(QObject* AOwner);
    ~TFicheCPChoixColonne() override;

    // ---- IFicheCPChoixColonne
    void ConstruireAffichage(const std::vector<TypeDescriptifColonne>& ADescriptifs, int32_t ANombreColonnesCumulables,
                             const QString& ACaption, bool AAvecZeroCumul, int32_t ANombreCumuls,
                             int32_t ANombreCumulsMax, bool AAvecLibelleCourt) override;
    void AfficherBoutonLargeursParDefaut(std::function<void()> AClic) override;
    void SetDecorateur(IDecorateurChoixColonne* ADecorateur) override;
    void LibererDecorateur() override;
    void Reinitialiser() override;
    void SetCumulLibre(bool AValeur) override { FCumulLibre = AValeur; }
    void SetAvecSurcolonnes(bool AValeur) override { FAvecSurcolonnes = AValeur; }
    void SetSurcolonnes(const QMap<int32_t, TypeDescriptifColonne>& ASurcolonnes, bool AAvecSurcolonnes) override;
    int32_t GetColonnes(QList<QPair<QString, bool>>& AColonnes) override;
    void GetNomsAffiches(TypeListe<QString>& ANoms) override;
    void GetDescripteurs(std::vector<TypeDescriptifColonne>& ADescripteurs) override;
    int32_t GetNombreCumuls() override { return FNombreCumuls; }
    int32_t GetNombreCumulsMax() override { return FNombreCumulsMax; }
    bool GetOrdreFixe() override { return FOrdreFixe; }
    QString GetNomColonne(TypeListeSelection AZone, int32_t ARow) override;
    QStringList GetColonnesCumulees() override { return FColonnesCumulees; }
    const QHash<QString, TypeDescriptifColonne>& GetDescriptifs() override { return FDescriptifs; }
    int32_t ShowModal() override;
    bool GetCumulLibre() override { return FCumulLibre; }

    // ---- What the transfer control asks (public for the tests, which drive the real control)
    bool SetNombreCumuls(int32_t N);
    bool PeutCumuler(int32_t N) const;
    bool PeutDeplacer(int32_t AOldPos, int32_t ANewPos) const;
    bool PeutPasser(uint32_t AElement, TypeRequete ATypeRequete) const;
    bool PeutMonter() const { return PeutDecaler(-1); }
    bool PeutDescendre() const { return PeutDecaler(1); }
    // The text of a row (0-based) of the displayed or hidden list, marked as HTML.
    QString TexteLigneDestination(int32_t ARow) const { return TexteLigne(TypeListeSelection::Destination, ARow); }
    QString TexteLigneOrigine(int32_t ARow) const { return TexteLigne(TypeListeSelection::Origine, ARow); }
    // The combo box's choice (the user's change).
    void CBNombresCumulsChange(QObject* ASender);

    // ---- Composition
    const QStringList& ToutesColonnes() const { return FToutesColonnes; }
    const QStringList& OrdreAffichage() const { return FOrdreAffichage; }
    bool AvecZeroCumul() const { return FAvecZeroCumul; }
    bool AvecLibelleCourt() const { return FAvecLibelleCourt; }
    TVWSkinTransfert* Transfert() const { return FTransfert; }
    TVWSkinPanel* PanelPiedDePage() const { return FPanelPiedDePage; }
    TVWButton* BtnLargeursParDefaut() const { return FBtnLargeursParDefaut; }
    TVWButton* BtnAnnuler() const { return FBtnAnnuler; }
    TVWButton* BtnFermer() const { return FBtnFermer; }
    TVWFlatBoutonImage* BtnFicheAide() const { return FBtnFicheAide; }
    TVWGroupBox* GB_DefinitionCumul() const { return FGB_DefinitionCumul; }
    TVWCustomGridPanel* PanelDefinitionCumuls() const { return FPanelDefinitionCumuls; }
    TVWHTMLViewer* HTMLViewerDefinitionCumuls() const { return FHTMLViewerDefinitionCumuls; }
    TVWLabel* LabelNombreCumuls() const { return FLabelNombreCumuls; }
    TVWComboBox* CBNombresCumuls() const { return FCBNombresCumuls; }
    // The explanation shown in the cumulation box.
    const QString& TexteDefinitionCumuls() const { return FTexteDefinitionCumuls; }
    QWidget* ControleDecorateur() const { return FControleDecorateur; }
    // The layout of the form's controls, top to bottom.
    QVBoxLayout* Disposition() const { return FDisposition; }

    // The sizes of the cumulation box once the form has settled (its post-resize handler).
    void VWSkinFormPostResize(QObject* ASender);

protected:
    void AvantAffichage() override;
    void reject() override;
    void closeEvent(QCloseEvent* AEvent) override;

    // The transfer control's operations; the dynamic variant changes its lists.
    ITransfertOrigineDestination* EdtSelectionColonnes() const { return FEdtSelectionColonnes; }
    // Fires the change notification when one is set.
    void Notifier();
    // The transfer control's element of a column: its place (from 1) in FToutesColonnes; 0 unknown.
    int32_t Element(const QString& ANom) const;
    QStringList FToutesColonnes;
    QStringList FOrdreAffichage;
    QHash<QString, TypeDescriptifColonne> FDescriptifs;

private:
    void RemplirNombresCumuls(int32_t N);
    int32_t RangComboNombreCumuls() const;
    void ChargerDescripteurs(const std::vector<TypeDescriptifColonne>& ADescriptifs);
    void ConstruireListes();
    void RecalculerCumuls();
    QString TexteColonne(const TypeDescriptifColonne& AD) const;
    QString TexteLigne(TypeListeSelection AZone, int32_t ARow) const;
    // Whether the selected displayed rows may move by ADecalage rows.
    bool PeutDecaler(int32_t ADecalage) const;
    QString NomElement(uint32_t AElement) const;
    const TypeDescriptifColonne* Descriptif(const QString& ANom) const;
    QStringList NomsAffiches() const;
    void NotifierDecorateur();
    void MettreAJourVisibilite(const QList<uint32_t>& AElements);
    void SurTri(uint32_t NouvelElementInf, uint32_t NouvelElementSup);
    void LargeursParDefautClick(QObject* ASender);
    void BtnFermerClick(QObject* ASender);
    void BtnAnnulerClick(QObject* ASender);
    void VWSkinFormClose();

    QStringList FColonnesCumulees;
    int32_t FNombreCumuls = 0;
    int32_t FNombreCumulsMax = 0;
    bool FAvecZeroCumul = true;
    bool FOrdreFixe = false;
    bool FAvecLibelleCourt = false;
    bool FCumulLibre = false;
    bool FAvecSurcolonnes = false;
    QMap<int32_t, TypeDescriptifColonne> FSurcolonnes;
    TVWSkinTransfert* FTransfert = nullptr;   // a child of the form
    ITransfertOrigineDestination* FEdtSelectionColonnes = nullptr;
    RefPtr<IDecorateurChoixColonne> FDecorateur;
    QPointer<QWidget> FControleDecorateur;
    std::function<void()> FNotification;
    std::function<void()> FClicLargeursParDefaut;
    QString FTexteDefinitionCumuls;

    QVBoxLayout*        FDisposition;
    QSpacerItem*        FPlaceTransfert;
    TVWSkinPanel*       FPanelPiedDePage;
    TVWButton*          FBtnLargeursParDefaut;
    TVWButton*          FBtnAnnuler;
    TVWButton*          FBtnFermer;
    TVWFlatBoutonImage* FBtnFicheAide;
    TVWGroupBox*        FGB_DefinitionCumul;
    TVWCustomGridPanel* FPanelDefinitionCumuls;
    TVWHTMLViewer*      FHTMLViewerDefinitionCumuls;
    TVWLabel*           FLabelNombreCumuls;
    TVWComboBox*        FCBNombresCumuls;
};

class TFicheCPChoixColonneDynamique : public TFicheCPChoixColonne
{
    VW_CLASS(TFicheCPChoixColonneDynamique, TFicheCPChoixColonne)
public:
    TFicheCPChoixColonneDynamique(QObject* AOwner, const QList<RefPtr<IUtilitaireAffichageColonneDynamique>>& AUtilitaires);

    TVWSkinPanel* PanelDynamique() const { return FPanelDynamique; }
    // The combo box of source AIndex's row; nil for a source without a row.
    TVWComboBox* ComboDynamique(int32_t AIndex) const { return FCombos.value(AIndex); }
    void CBNombreColonnesDynamiquesChange(QObject* ASender);

private:
    int32_t ConstruireLignesDynamiques();
    void BtnAnnulerDynamiqueClick(QObject* ASender);

    QList<RefPtr<IUtilitaireAffichageColonneDynamique>> FUtilitaires;
    TVWSkinPanel* FPanelDynamique = nullptr;
    QHash<int32_t, TVWComboBox*> FCombos;
};

// The factory the graphical application registers. Each window answered is freed when the last
// reference to it goes (its owner freeing it first leaves the reference answering nothing).
class TInstanciateurFicheCPColonne : public TAvecInterfaces<TObjetInterfacable, IInstanciateurFicheChoixColonne>
{
    VW_CLASS(TInstanciateurFicheCPColonne, TObjetInterfacable)
public:
    TInstanciateurFicheCPColonne() : inherited(true) {}
    RefPtr<IFicheCPChoixColonne> Instancier(QWidget* AOwner) override;
    RefPtr<IFicheCPChoixColonne> InstancierDynamique(
        QWidget* AOwner, const QList<RefPtr<IUtilitaireAffichageColonneDynamique>>& AUtilitaires) override;
    // The form behind a reference this factory answered; nil once it is gone.
    static TFicheCPChoixColonne* Fiche(IFicheCPChoixColonne* AReference);
};
