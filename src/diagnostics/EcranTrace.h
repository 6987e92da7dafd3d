#pragma once
// The trace window: a diagnostic text, and when the same trace had another text before, the offer
// to compare the old and the new one in the file-comparison program the user configured (a
// program and its arguments in the user's settings, "%1" the old file, "%2" the new one). The
// two files are the user's alone and go when the window closes.
#include "application/AfficheurTrace.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"

#include <QStringList>
#include <memory>
#include <vector>

class QTemporaryFile;
class TVWButton;
class TVWLabel;
class TVWSkinPanel;
class TVWSpellRichEdit;

// The comparison program: empty when none is configured.
struct TypeComparateurTraces
{
    QString Programme;
    QStringList Arguments;   // "%1": the old trace's file, "%2": the new one's
};

// Where the user's settings keep it, and the arguments when none are stored.
inline constexpr char CleComparateurTraces[] = "Software\\Velloria Works\\Comparaison des traces";
QStringList ArgumentsComparateurParDefaut();
TypeComparateurTraces LireComparateurTraces();
void EcrireComparateurTraces(const TypeComparateurTraces& AComparateur);

class TFicheTrace : public TVWSkinForm
{
    VW_CLASS(TFicheTrace, TVWSkinForm)
public:
    TFicheTrace(QObject* AOwner, const QString& ACaption, const QString& AEntete);
    ~TFicheTrace() override;

    void AjouterTrace(const QString& ATexte);
    void PreparerComparaison(const QString& AAncienneTrace, const TypeComparateurTraces& AComparateur);
    // Writes both files and starts the program, the old trace first; errors pass through.
    void ComparerTraces();
    // The files of the last comparison (tests).
    QStringList FichiersComparaison() const;

    TVWLabel* LabelTracesDifferentes() const { return FLabelTracesDifferentes; }
    TVWButton* BtnComparaisonTraces() const { return FBtnComparaisonTraces; }
    TVWButton* BtnFermer() const { return FBtnFermer; }
    TVWSpellRichEdit* MemoTrace() const { return FMemoTrace; }

protected:
    void closeEvent(QCloseEvent* AEvent) override;

private:
    QString FAncienneTrace;
    TypeComparateurTraces FComparateur;
    // removed with the window
    std::vector<std::unique_ptr<QTemporaryFile>> FFichiers;

    TVWSkinPanel* FPanelBouton = nullptr;
    TVWLabel* FLabelTracesDifferentes = nullptr;
    TVWButton* FBtnComparaisonTraces = nullptr;
    TVWButton* FBtnFermer = nullptr;
    TVWSpellRichEdit* FMemoTrace = nullptr;
};

class TAfficheurTraceFicheTrace : public TAfficheurTrace
{
    VW_CLASS(TAfficheurTraceFicheTrace, TAfficheurTrace)
public:
    explicit TAfficheurTraceFicheTrace(const QString& ATitre);

    const QString& Titre() const { return FTitre; }
    const TypeComparateurTraces& Comparateur() const { return FComparateur; }

protected:
    // Mode 1 modeless, any other non-zero mode modal; the window frees itself when closed.
    void Montrer(const QString& AEntete, const QString& ATexte, const QString& AAncienTexte, uint8_t AMode) override;

private:
    QString FTitre;
    TypeComparateurTraces FComparateur;
};
