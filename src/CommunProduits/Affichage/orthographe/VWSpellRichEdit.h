#pragma once
// The multi-line input of the console's forms: plain text that is spell-checked 500 ms after the
// last change, its errors underlined (a red wave; a magenta dotted line under a repeated word),
// suggestions, adding a word, deleting a repeated word and the choice of the dictionary in its
// context menu. It draws its own border, an optional caption band above the text and a counter
// band below it (length against the limit, caret position, overwrite marker, line-break reminder
// and the cog that opens the dictionary menu), refuses typing and pasting beyond MaxLength with a
// tip, and can take the height of its lines.
//
// The marks are extra selections: they never enter the undo stack nor change the text. The bands
// are viewport margins painted by the edit. Text given by the program is never cut: beyond the
// limit it shows whole, the counter red, and only typing and pasting are refused or cut.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "core/Methode.h"
#include "core/ObjetInterfacable.h"
#include "core/system/DictionnairesUtilisateur.h"
#include "platform/SpellChecker.h"

#include <QPointer>
#include <QStringList>
#include <QTextEdit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
struct IInstanciateurSpellRichEditDialog;
struct ISpellRichEditDialog;
class TInfoTipWindow;
class TVWFlatBoutonImage;
class TVWPopupMenu;
class TVWSpellRichEdit;

using TNotifyEvent = TMethode<void(QObject*)>;

enum class TypeMemoFontColor : uint8_t { mfcDefault, mfcRed, mfcGreen, mfcBlue, mfcOrange, mfcGrayed };

struct TCountCharInfo
{
    int32_t FTxtLength = 0;
    QString FCaption;
    TypeMemoFontColor FCaptionClr = TypeMemoFontColor::mfcDefault;
};

using TOnCountCharProc = TMethode<void(TVWSpellRichEdit* ASender, const QString& AText, TCountCharInfo& AInfos)>;

// The delayed work of the edit (the check, the height, the tip): a one-shot or repeating timer
// that tests replace to drive time themselves.
class TMinuterieEdition
{
public:
    virtual ~TMinuterieEdition() = default;
    virtual void Demarrer(int32_t AMs) = 0;
    virtual void Arreter() = 0;
    virtual bool Active() const = 0;
    virtual int32_t Intervalle() const = 0;
    std::function<void()> SurEcheance;
};
using TFabriqueMinuterie = std::function<std::unique_ptr<TMinuterieEdition>()>;
// Nil: Qt timers. Applies to edits made afterwards.
void DefinirFabriqueMinuteries(TFabriqueMinuterie AFabrique);

// The language tag of the dictionary last chosen in any edit; empty at start.
extern QString GLangueCorrecteur;
// Set by the graphical application while it starts: spell checking may run.
extern bool GSpellCheckingVelloriaAutorise;
// The address of the system's language settings page; empty (the default) when the system has
// none, which hides "Paramètres de Langues". The application's initialisation reads it from the
// settings: "AdresseParametresLangues" under "Software\Velloria Works\Orthographe", the user's
// before the machine's.
QString AdresseParametresLangues();
void DefinirAdresseParametresLangues(const QString& AAdresse);
// The spell checker of the edits: the installed dictionaries and the user's words folder. Nil
// when none can be used. Replaced by tests.
using TFabriqueCorrecteur = std::function<std::unique_ptr<SpellChecking::SpellCheckerFactory>()>;
void DefinirFabriqueCorrecteur(TFabriqueCorrecteur AFabrique);
// The start-up probe, also chained into the application's initialisation hook.
void SonderCorrecteurOrthographique();
// What the graphical application does while it starts: the probe is installed and spell
// checking is allowed.
void AutoriserCorrectionOrthographique();

class TVWSpellRichEdit : public QTextEdit
{
public:
    struct TSpellingErrorRec
    {
        uint32_t Start = 0;
        uint32_t Length = 0;
        int32_t  CorrectiveAction = 0;   // 0 none, 1 get suggestions, 2 replace, 3 delete
        QString  Word;                   // lower-cased
    };

    explicit TVWSpellRichEdit(QWidget* AParent = nullptr);
    ~TVWSpellRichEdit() override;

    // Text access. Line breaks as CR LF; trimmed of characters up to the space when AutoTrim.
    QString GetTexte() const;
    TVWSpellRichEdit* SetTexte(const QString& AText);
    void AffecterTexte(const QString& AText);
    bool EstModifie() const { return FEtatEdition != 0; }
    // The whole text, a line break counting one character.
    int32_t LongueurTexte() const;

    // Properties.
    bool AutoTrim() const { return FAutoTrim; }
    void SetAutoTrim(bool AValeur);
    bool SpellCheckingVelloria() const { return FSpellCheckingVelloria; }
    void SetSpellCheckingVelloria(bool AValeur);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& AValeur);
    int32_t MaxVisibleLines() const { return FMaxVisibleLines; }
    void SetMaxVisibleLines(int32_t AValeur);
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool AValeur);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool AValeur);
    bool ShowCharCount() const { return FShowCharCount; }
    void SetShowCharCount(bool AValeur);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValeur);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool AValeur);
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool AValeur);
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t AValeur);
    int32_t SoftMaxLength() const { return FSoftMaxLength; }
    void SetSoftMaxLength(int32_t AValeur);
    void SetReadOnly(bool AValeur);
    bool ModeRemplacement() const { return FModeRemplacement; }

    TNotifyEvent OnChange;
    TNotifyEvent OnKillFocus;
    TNotifyEvent OnEndEdit;
    TOnCountCharProc OnCountChar;

    // Spelling.
    bool VerifierOrthographe();
    void PlanifierVerification();
    bool ErreurSuivante(TSpellingErrorRec& AErreur);
    bool Suggestions(const QString& AMot, QStringList& ASuggestions);
    QStringList SuggestionsErreur(int32_t AStart, int32_t ALength, int32_t& AAction);
    QStringList SuggestionsSelection(int32_t& AAction);
    bool RemplacerSelection(const QString& ATexte, bool AGarderPosition);
    void IgnorerMots(const QStringList& AMots);
    void AjouterAuDictionnaire(const QString& AMot);
    void OuvrirDictionnairesPersonnalises();
    // The settings page, then a check; nothing without an address.
    void OuvrirParametresLangues();
    bool ChoisirDictionnaire(TFileDicObj* ADico, QString& AMessage);
    // Loads the checker when the edit is first shown; a form that works on a hidden edit calls it.
    void InitialiserCorrecteur();
    const QString& NomDictionnaireCourant() const { return FNomDictionnaireCourant; }
    void SetAvecCorrecteurAvance(bool AValeur) { FAvecCorrecteurAvance = AValeur; }
    // The advanced spelling dialog beside ARect (screen coordinates), through the instantiator of
    // the extensions dictionary; True when it closed by "Fermer", the text then being its text.
    bool OuvrirCorrecteurAvance(const TRect& ARect, uint8_t AAlignH, uint8_t AAlignV,
                                const TMethode<void(ISpellRichEditDialog*, bool&)>& AEvenement);
    static RefPtr<IInstanciateurSpellRichEditDialog> InstanciateurCorrecteurAvance();
    const std::vector<TSpellingErrorRec>& Erreurs() const { return FErreurs; }
    bool AvecCorrecteur() const { return FCorrecteur != nullptr; }
    const TListeFileDicObj& DictionnairesUtilisateur() const { return FDictionnairesUtilisateur; }
    // The dictionaries editor; replaced by tests (it is modal).
    using TOuvreurEditeurDictionnaires = std::function<void(QWidget* AEdit)>;
    static void DefinirOuvreurEditeurDictionnaires(TOuvreurEditeurDictionnaires AOuvreur);

    // Limits and counter.
    bool LimiteAtteinte();
    bool TexteTropLong() const;
    QString GetTexteTronque() const;
    const TCountCharInfo& CompteurCaracteres() const { return FCompteurCaracteres; }
    // The text of the limit tip while it is shown, else empty.
    QString TexteInfoBulle() const;
    int32_t DureeInfoBulle() const { return FDureeInfoBulle; }
    int32_t HauteurLigne() const { return FHauteurLigne; }
    int32_t HauteurBande() const;
    bool AvecBandeCompteur(int32_t AHauteur) const;
    // What the counter band writes, right to left (empty when absent); for the tests and the gallery.
    struct TEtatBande
    {
        bool    Bande = false;
        bool    Picto = false;
        QString SautDeLigne;
        QString Compteur;
        TColor  CouleurCompteur = clNone;
        QString Position;
        bool    PositionSurRouge = false;
        QString Remplacement;
    };
    TEtatBande EtatBande() const;
    void AjusterHauteur(bool ALigneEnPlus);

    // Menus, for the screens and the tests.
    TVWPopupMenu* MenuContextuel() const { return FMenuContextuel; }
    TVWPopupMenu* MenuDictionnaires() const { return FMenuDictionnaires; }
    TVWFlatBoutonImage* Picto() const { return FPicto; }
    QAction* EntreeMenu(const QString& ACaption) const;
    // How a menu pops up; nil: the menu's own modal popup. Tests look at the menu instead.
    using TExecuteurMenu = std::function<void(TVWPopupMenu* AMenu, QPoint APointEcran)>;
    TExecuteurMenu ExecuterMenu;
    // The context menu at a screen point; a point (-1, -1) comes from the keyboard.
    void MontrerMenuContextuel(QPoint APointEcran);
    void OuvrirMenuDictionnaires();
    const QString& MotCurseur() const { return FMotCurseur; }

    // The timers, for tests that drive time: 100 the check, 101 the height, 102 the tip.
    TMinuterieEdition* Minuterie(int32_t AIdentifiant) const;

protected:
    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void dragEnterEvent(QDragEnterEvent* AEvent) override;
    void dragMoveEvent(QDragMoveEvent* AEvent) override;
    void dropEvent(QDropEvent* AEvent) override;
    bool canInsertFromMimeData(const QMimeData* ASource) const override;
    void insertFromMimeData(const QMimeData* ASource) override;

private:
    void Change();
    void TerminerEdition();
    void PreparerMenuSuggestions();
    void PreparerMenuDictionnaires();
    void ActiverEntreesEdition();
    bool MotSousCurseur(int32_t& ADebut, int32_t& AFin, QString& AMot) const;
    void MettreAJourPicto();
    void AfficherLimite();
    void AfficherInfoBulle(const QString& ATexte);
    void MasquerInfoBulle();
    void TopInfoBulle();
    void PlanifierHauteur();
    void AppliquerCadre();
    void CalculerCompteur();
    void DessinerCadre();
    void RedessinerBande();
    void AppliquerCouleur();
    void PlacerPicto();
    void OuvrirLien(QPoint APosition);
    // Refuses an input that would make the text longer than MaxLength (showing the tip), with
    // AAjout characters replacing the selection (or, in overwrite mode, the next character).
    bool EntreeRefusee(int32_t AAjout, bool ARemplaceSuivant);
    int32_t LongueurMaxEffective() const { return FMaxLength > 0 ? FMaxLength : FSoftMaxLength; }
    int32_t EpaisseurBord() const { return FShowBorder ? 4 : 0; }
    QAction* AjouterEntree(const QString& ACaption, std::function<void()> AAction);

    // Text state.
    bool    FAutoTrim = true;
    QString FTexteSauve;
    uint8_t FEtatEdition = 0;
    bool    FVerificationEnCours = false;
    QString FDernierTexte;
    bool    FOnChangeSuspendu = false;
    bool    FAvecCorrecteurAvance = true;
    bool    FSpellCheckingVelloria = true;

    // Spelling.
    std::unique_ptr<SpellChecking::SpellCheckerFactory> FFabrique;
    std::unique_ptr<SpellChecking::SpellChecker> FCorrecteur;
    TListeFileDicObj FDictionnairesUtilisateur;
    QString FNomDictionnaireCourant;
    std::vector<TSpellingErrorRec> FErreurs;
    QStringList FMotsAIgnorerEnAttente;
    QString FMotCurseur;
    int32_t FDebutMot = -1;
    int32_t FFinMot = -1;
    int32_t FDebutEffacement = -1;   // the repeated word's range with the blanks before it
    int32_t FFinEffacement = -1;
    TVWPopupMenu* FMenuContextuel = nullptr;
    TVWPopupMenu* FMenuDictionnaires = nullptr;
    QMenu* FSousMenuDictionnaireActif = nullptr;
    QAction* FEntreeDictionnaireActif = nullptr;

    // Frame, counter and limits.
    QString FCaption;
    int32_t FMaxVisibleLines = 0;
    bool    FShowBorder = true;
    bool    FShowCaption = false;
    bool    FShowCharCount = true;
    bool    FAutoSize = false;
    bool    FWantReturns = true;
    bool    FWantTabs = false;
    int32_t FMaxLength = 0;
    int32_t FSoftMaxLength = 0;
    int32_t FHauteurLigne = 0;
    TCountCharInfo FCompteurCaracteres;
    bool    FLongueurSurchargee = false;
    int32_t FLargeurCompteur = 0;
    int32_t FLargeurSautDeLigne = 0;
    bool    FModeRemplacement = false;
    bool    FPictoActif = true;
    TVWFlatBoutonImage* FPicto = nullptr;
    std::unique_ptr<TInfoTipWindow> FInfoBulle;
    QString FTexteInfoBulle;
    int32_t FDureeInfoBulle = 0;
    QPoint  FDecalageInfoBulle;
    int32_t FNombreLignes = 0;
    int32_t FHauteurCalculee = 0;
    bool    FHauteurEnCours = false;
    TColor  FCouleurBandeTitre = clNone;
    std::unique_ptr<TMinuterieEdition> FMinuterieVerification;   // 100
    std::unique_ptr<TMinuterieEdition> FMinuterieHauteur;        // 101
    std::unique_ptr<TMinuterieEdition> FMinuterieInfoBulle;      // 102
};
