#pragma once
// The developers' window on an HTML text: re-indented one tag per line, coloured, with live
// re-colouring of the line being typed, tag-name suggestions from the engine's vocabulary, smart
// indentation keys, "Apply" handing the text back and a conversion into a string literal.
// The re-indentation and the colours of a line are plain functions (SourceHTML.h): the editor
// applies their result as character formats.
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/editeurs/SourceHTML.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/saisie/SuggestListBox.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "core/ObjetInterfacable.h"

#include <QSet>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTimer>

#include <optional>

class TVWButton;
class TVWCustomForm;
class TVWHTMLMemoDebug;

// The character format of each kind of character: Courier New, black and regular for plain text,
// bold and coloured for the marked kinds, a red wave under unknown tag names.
const QTextCharFormat& FormatSource(TypeFormatSource AFormat);

class TSuggestListBoxHTMLMemoDebug : public TSuggestListBox
{
public:
    TSuggestListBoxHTMLMemoDebug(QWidget* AProprietaire, TVWHTMLMemoDebug* AEditeur);
    // The choose action (Enter, double click).
    void Valider() override;

private:
    TVWHTMLMemoDebug* FEditeur;
};

class TVWHTMLMemoDebug : public QTextEdit, public TAvecInterfaces<TComposantInterfacable, IHTMLMemoDebug>
{
    VW_CLASS(TVWHTMLMemoDebug, TComposantInterfacable)
public:
    explicit TVWHTMLMemoDebug(QWidget* AOwner = nullptr);
    ~TVWHTMLMemoDebug() override;

    // IHTMLMemoDebug
    void InsererSuggestion(const QString& AWord) override;
    bool AfficherSource(const QString& AText, TRect& ABornes, TApplyProc AApply) override;

    void Reformater(bool AColorer);
    void IndenterSource();
    // The text to show, kept as given until it is re-indented: the editor never lays out the
    // text as one long unindented line.
    void DefinirSource(const QString& ATexte);
    void ColorerTout();
    void ColorerLigne(int32_t AS, const QString& AL);
    void ColorerLigneCourante();
    void AfficherSuggestions();
    QString MotCourant();
    void ChargerVocabulaire();

    // The lines joined with CR LF, as the caller gets them.
    QString Texte() const;
    QStringList Lignes() const;
    int32_t NumeroLigneCourante() const;
    int32_t ColonneCourante() const;
    int32_t DebutLigneCourante() const;
    QString LigneCourante() const;
    void PlacerCurseur(int32_t ALigne, int32_t AColonne);

    const QStringList& ListeMots() const { return FListeMots; }
    TSuggestListBoxHTMLMemoDebug* Suggestions() const { return FSuggestions; }
    bool ColorationActive() const { return FColorationActive; }
    QTimer* Minuterie() const { return FMinuterie; }
    // Made by the factory for one showing: freed once it is over.
    void SetLibererApresAffichage(bool AValeur) { FLibererApresAffichage = AValeur; }

protected:
    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;

private:
    QStringList LignesIndentees();
    void RemplirColore(const QStringList& ALignes);
    void AppliquerFormats(int32_t AS, const std::vector<TypeFormatSource>& AFormats, bool ANormauxAussi);
    void ReinitialiserFormat();
    bool RetourArriereIntelligent();
    bool DebutIntelligent();
    void IndentationAuto();
    void ApresCaractere(QChar ACaractere);
    void RemplacerLigneCourante(const QString& ALigne, int32_t AColonne);
    bool EstConnu(QStringView ANom) const;

    QStringList FListeMots;
    QSet<QString> FMotsMinuscules;
    TSuggestListBoxHTMLMemoDebug* FSuggestions = nullptr;
    bool FColorationActive = false;
    QTimer* FMinuterie = nullptr;
    int32_t FDebutMot = 0;
    int32_t FFinMot = 0;
    bool FLibererApresAffichage = false;
    std::optional<QString> FSourceEnAttente;
};

class TShowSourceForm : public TVWSkinForm
{
    VW_CLASS(TShowSourceForm, TVWSkinForm)
public:
    explicit TShowSourceForm(QObject* AOwner);

    TVWButton* BtnApply() const { return FBtnApply; }
    TVWButton* BtnVersLitteral() const { return FBtnVersLitteral; }
    TVWHTMLMemoDebug* Editeur() const { return FEditeur; }
    void SetEditeur(TVWHTMLMemoDebug* AEditeur);
    TApplyProc Apply;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void BtnApplyClick(QObject* ASender);
    void BtnVersLitteralClick(QObject* ASender);

    TVWButton* FBtnApply = nullptr;
    TVWButton* FBtnVersLitteral = nullptr;
    TVWHTMLMemoDebug* FEditeur = nullptr;
    bool FReformate = false;
};

// Saved bounds, or centred on the main form at 800 × 600 when none was saved yet.
void AppliquerBornesFiche(const TRect& ABornes, TVWCustomForm* AForm);

// The factory of source windows the viewer finds in the extensions dictionary.
class TInstanciateurMemoDebugger : public TAvecInterfaces<TObjetInterfacable, IInstanciateurMemoDebugger>
{
    VW_CLASS(TInstanciateurMemoDebugger, TObjetInterfacable)
public:
    TInstanciateurMemoDebugger() : inherited(true) {}
    RefPtr<IHTMLMemoDebug> CreerMemoDebugger(QWidget* AOwner) override;
};
