#pragma once
// The statistics window the list opens beside itself in spreadsheet mode: a title naming the
// selected range and two pages, the grouped calculations and the value distribution.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/skinliste/StatistiquesListe.h"

class QWidget;
class TVWPageControl;
class TVWPanelTitre;
class TFormFonctionsStats;
class TFormGenerationStatistiquesListe;

class TFormSkinListeStats : public TAvecInterfaces<TVWSkinForm, IFicheStats>
{
    VW_CLASS(TFormSkinListeStats, TVWSkinForm)
public:
    TFormSkinListeStats(QObject* AOwner, IDataSourceListe* ASource);
    ~TFormSkinListeStats() override;

    // IFicheStats
    void Actualiser() override;
    void Vider() override;
    void SignalerSelectionEnCours() override;
    bool AvecDonnees() override;
    TVWSkinForm* GetFiche() override { return this; }

    TVWPanelTitre* PanelTitre() const { return FPanelTitre; }
    TVWPageControl* PageCtrlStats() const { return FPageCtrlStats; }
    QWidget* TSFunc() const { return FTSFunc; }
    QWidget* TSGraph() const { return FTSGraph; }
    TFormFonctionsStats* FicheFonctions() const { return FFormFonctions; }
    TFormGenerationStatistiquesListe* FicheGraphe() const { return FFormGraphe; }
    // The notice shown while a selection is made.
    const QString& TexteNotice() const { return FTexteNotice; }

protected:
    void AppliquerPosition() override;

private:
    RefPtr<IDataSourceListe> FSource;
    QList<TypeInfosCell>*    FCellules = nullptr;   // the statistics object's
    RefPtr<IFicheStats>      FFicheFonctions;
    RefPtr<IFicheStats>      FFicheGraphe;
    TFormFonctionsStats*              FFormFonctions = nullptr;   // children of the pages
    TFormGenerationStatistiquesListe* FFormGraphe = nullptr;
    TVWPanelTitre*  FPanelTitre;
    TVWPageControl* FPageCtrlStats;
    QWidget*        FTSFunc;
    QWidget*        FTSGraph;
    QString         FTexteNotice;
};

// The factory the graphical application registers: the window is owned by the form that holds
// the list, else by the main window.
class TInstanciateurStatistiquesListe : public TAvecInterfaces<TObjetInterfacable, IInstanciateurStatistiquesListe>
{
    VW_CLASS(TInstanciateurStatistiquesListe, TObjetInterfacable)
public:
    TInstanciateurStatistiquesListe() : inherited(true) {}
    RefPtr<IFicheStats> CreerFicheStats(QWidget* AControle, IDataSourceListe* ASource) override;
    // The form that holds AControle, nil when it stands alone.
    static QWidget* FicheParente(QWidget* AControle);
};
