/*
 * Implements a plain-text edit that checks its spelling after a pause in typing, sizes itself to
 * its lines and paints its own caption and counter bands in the margins around the text. A text
 * change goes through Change, which restarts the height and checking timers and recomputes the
 * counter. The check fills FErreurs and underlines the words, and the context menu later compares
 * FErreurs with the word under the caret to choose its entries. The checker is built when the edit
 * is shown, and its language is shared with the other edits through GLangueCorrecteur. Key and
 * paste handlers apply the hard length limit before the document is touched.
 */
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/bulles/AfficherLibelle.h"
#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/libelles/Disposition.h"
#include "CommunProduits/Affichage/orthographe/FicheEditCustomDicts.h"
#include "CommunProduits/Affichage/orthographe/GenHTML.h"
#include "CommunProduits/Affichage/orthographe/SpellRichEditDialog.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/InfoSysteme.h"
#include "core/system/Registre.h"
#include "network/UrlDecomposee.h"
#include "platform/ApplicationInitHook.h"

#include <QAbstractTextDocumentLayout>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <utility>

// The context menu's captions also serve as keys: EntreeMenu finds an entry by comparing its text
// with the loaded string, so two entries of that menu must not share a caption.
VW_RESOURCESTRING(SSpellAjouterAuDictionnaire, "Ajouter au dictionnaire");
VW_RESOURCESTRING(SSpellEffacerMotDuplique, "Effacer mot dupliqué");
VW_RESOURCESTRING(SSpellParametresDictionnaires, "Paramètres des dictionnaires");
VW_RESOURCESTRING(SSpellAnnuler, "Annuler");
VW_RESOURCESTRING(SSpellCouper, "Couper");
VW_RESOURCESTRING(SSpellCopier, "Copier");
VW_RESOURCESTRING(SSpellColler, "Coller");
VW_RESOURCESTRING(SSpellSupprimer, "Supprimer");
VW_RESOURCESTRING(SSpellSelectionnerTout, "Sélectionner tout");
VW_RESOURCESTRING(SSpellAfficherCorrecteurAvance, "Afficher le correcteur avancé");
VW_RESOURCESTRING(SSpellDictionnairesPersonnalises, "Dictionnaires personnalisés");
VW_RESOURCESTRING(SSpellParametresLangues, "Paramètres de Langues");
VW_RESOURCESTRING(SSpellDictionnaireActif, "Dictionnaire actif");
VW_RESOURCESTRING(SSpellParDefaut, "(par défaut)");
VW_RESOURCESTRING(SSpellLimiteCaracteres, "Le nombre de caractères est limité à %d");
VW_RESOURCESTRING(SSpellSautDeLigne, "Saut de ligne : Maj+Entrée");
VW_RESOURCESTRING(SSpellRemplacement, "Remplacement");

// Set by ChoisirDictionnaire in whichever edit last changed dictionary, and read by
// InitialiserCorrecteur, so an edit shown later starts with that language. Empty means the entry
// marked as default.
QString GLangueCorrecteur;
bool GSpellCheckingVelloriaAutorise = false;

namespace {

QString GAdresseParametresLangues;
TFabriqueMinuterie GFabriqueMinuteries;
TFabriqueCorrecteur GFabriqueCorrecteur;
TVWSpellRichEdit::TOuvreurEditeurDictionnaires GOuvreurEditeur;

// MontrerMenuContextuel removes the entries tagged 0 before each opening, which clears the
// suggestions of the previous word; the entries built by the constructor carry 1 and stay.
constexpr int32_t TagPermanent = 1;
constexpr int32_t TagTemporaire = 0;

// The underlying timer repeats until it is stopped, so a handler that wants a single shot has to
// call Arreter itself. The connection captures this without a context object, which holds because
// FTimer is a member and its connections end with it.
class TMinuterieQt final : public TMinuterieEdition
{
public:
    TMinuterieQt()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (SurEcheance) SurEcheance();
        });
    }
    void Demarrer(int32_t AMs) override { FTimer.start(AMs); }
    void Arreter() override { FTimer.stop(); }
    bool Active() const override { return FTimer.isActive(); }
    int32_t Intervalle() const override { return FTimer.interval(); }

private:
    QTimer FTimer;
};

// The factory is consulted when an edit is constructed, so one registered later has no effect on
// the edits that already exist.
std::unique_ptr<TMinuterieEdition> NouvelleMinuterie()
{
    if (GFabriqueMinuteries) return GFabriqueMinuteries();
    return std::make_unique<TMinuterieQt>();
}

// May give null when a registered factory does; both callers test the result before using it.
std::unique_ptr<SpellChecking::SpellCheckerFactory> NouvelleFabrique()
{
    if (GFabriqueCorrecteur) return GFabriqueCorrecteur();
    SpellChecking::FactorySettings reglages;
    reglages.UserFolder = GetDossierDictionnairesUtilisateur();
    return SpellChecking::CreateSpellCheckerFactory(reglages);
}

// Characters up to the space, as the trimming of the original does.
QString Rogner(const QString& AText)
{
    // Codes up to 32 cover tabs and line breaks as well as spaces, while a no-break space (160) is
    // kept. A text made of blanks alone moves debut up to fin and gives an empty string.
    qsizetype debut = 0, fin = AText.size();
    while (debut < fin && AText[debut].unicode() <= 32) ++debut;
    while (fin > debut && AText[fin - 1].unicode() <= 32) --fin;
    return AText.mid(debut, fin - debut);
}

QString VersSautsInternes(QString AText)
{
    // The pairs must go first: replacing single carriage returns before them would turn "a\r\nb"
    // into "a\n\nb", with an empty line between. Afterwards each break is one character, as it is
    // in the document.
    AText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    AText.replace(u'\r', u'\n');
    return AText;
}

QColor VersCouleur(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor CouleurMemo(TypeMemoFontColor ACouleur)
{
    switch (ACouleur) {
    case TypeMemoFontColor::mfcRed: return CouleurRouge(false);
    case TypeMemoFontColor::mfcGreen: return CouleurVerte(false);
    case TypeMemoFontColor::mfcBlue: return CouleurBleue(false);
    case TypeMemoFontColor::mfcOrange: return CouleurOrange(false);
    case TypeMemoFontColor::mfcGrayed: return CouleurTexte(false);
    case TypeMemoFontColor::mfcDefault: break;
    }
    return CouleurTexte(true);
}

bool EstApostropheOuTrait(QChar c)
{
    // The plain and the typographic apostrophe, the modifier letter apostrophe and the hyphen.
    // MotSousCurseur crosses them when a word character stands on the other side.
    return c == u'-' || c == u'\'' || c == u'\u2019' || c == u'\u02BC';
}

bool EstCaractereMot(QChar c)
{
    // Half of a surrogate pair cannot be classified alone, so both halves count as part of a word;
    // otherwise a letter outside the basic plane would be cut in the middle.
    return c.isLetterOrNumber() || c.isMark() || c.isSurrogate();
}

// The same font gives the height of the bands, the measured widths of the counter and the drawing
// of its texts. Changing it in one of these places alone would make the texts overrun their room.
TFont PoliceEdition()
{
    TFont f;
    InitPolice(&f, {}, 8, CouleurTexte(true));
    return f;
}

void LireAdresseParametresLangues()
{
    // The user's setting, else the machine's; none on a system without such a page.
    const QString cle = QStringLiteral("Software\\Velloria Works\\Orthographe");
    const QString nom = QStringLiteral("AdresseParametresLangues");
    ObjRegistre::TRegistre registre;
    QString adresse = registre.LireUserClef(cle, nom).trimmed();
    // A user value made of blanks counts as absent after trimming, so the machine's value is read
    // in that case too.
    if (adresse.isEmpty()) adresse = registre.LireClef(cle, nom).trimmed();
    DefinirAdresseParametresLangues(adresse);
}

// Runs the probe once the application initialises, after the procedures chained before.
InitProcedure GProcedurePrecedente = nullptr;

void ProcedureInitialisation()
{
    if (GProcedurePrecedente) GProcedurePrecedente();
    LireAdresseParametresLangues();
    SonderCorrecteurOrthographique();
}

} // namespace

void DefinirFabriqueMinuteries(TFabriqueMinuterie AFabrique)
{
    GFabriqueMinuteries = std::move(AFabrique);
}

QString AdresseParametresLangues()
{
    return GAdresseParametresLangues;
}

void DefinirAdresseParametresLangues(const QString& AAdresse)
{
    GAdresseParametresLangues = AAdresse;
}

void DefinirFabriqueCorrecteur(TFabriqueCorrecteur AFabrique)
{
    GFabriqueCorrecteur = std::move(AFabrique);
}

// Tries once to make a checker factory and drops it at once; null and an exception both count as
// failure. The flag then makes InitialiserCorrecteur return early, so edits work as plain inputs,
// and since nothing here resets it the probe does not run a second time after a failure.
void SonderCorrecteurOrthographique()
{
    TypeRestrictionsApiWindows& r = RestrictionsApiWindows;
    if (r.SpellCheckerFactoryNonRecense) return;
    bool utilisable = false;
    try {
        utilisable = NouvelleFabrique() != nullptr;
    } catch (...) {
        utilisable = false;
    }
    if (!utilisable) {
        r.SpellCheckerFactoryNonRecense = true;
        r.SpellCheckerFactoryErreurCOM = true;
    }
}

void AutoriserCorrectionOrthographique()
{
    static bool installee = false;
    // The procedure must be chained once only: chained again, it could be stored as its own
    // predecessor and ProcedureInitialisation would call itself without end.
    if (!installee) {
        installee = true;
        GProcedurePrecedente = ChainApplicationInitHook(&ProcedureInitialisation);
    }
    GSpellCheckingVelloriaAutorise = true;
}

void TVWSpellRichEdit::DefinirOuvreurEditeurDictionnaires(TOuvreurEditeurDictionnaires AOuvreur)
{
    GOuvreurEditeur = std::move(AOuvreur);
}

// Construction

TVWSpellRichEdit::TVWSpellRichEdit(QWidget* AParent) : QTextEdit(AParent)
{
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setAcceptDrops(false);
    setUndoRedoEnabled(true);
    document()->setDocumentMargin(0);
    setMinimumSize(0, 0);
    // The size matters until a parent, a layout or AjusterHauteur gives another one.
    resize(60, 20);
    // The emoji font behind the standard one: letters keep their face, emoji still show.
    QFont police = QFontDepuisPolice(PoliceEdition());
    police.setFamilies({police.family(), QStringLiteral("Noto Color Emoji")});
    setFont(police);
    // Some fonts have a line spacing smaller than their height; taking the larger keeps whole
    // lines visible when AjusterHauteur multiplies this value.
    FHauteurLigne = std::max(QFontMetrics(police).height(), QFontMetrics(police).lineSpacing());
    FCouleurBandeTitre = CouleurFond();

    FMinuterieVerification = NouvelleMinuterie();
    // Stopping first turns the repeating timer into a single shot; without it the text would be
    // checked again every 500 ms with nothing changed. The height timer below follows the same
    // pattern.
    FMinuterieVerification->SurEcheance = [this] {
        FMinuterieVerification->Arreter();
        VerifierOrthographe();
    };
    FMinuterieHauteur = NouvelleMinuterie();
    FMinuterieHauteur->SurEcheance = [this] {
        FMinuterieHauteur->Arreter();
        AjusterHauteur(false);
    };
    FMinuterieInfoBulle = NouvelleMinuterie();
    // This one is left repeating on purpose of its handler: TopInfoBulle counts the ticks and
    // stops the timer through MasquerInfoBulle.
    FMinuterieInfoBulle->SurEcheance = [this] { TopInfoBulle(); };

    FMenuDictionnaires = new TVWPopupMenu(this);
    FPicto = new TVWFlatBoutonImage(this);
    FPicto->SetGlyphe(C_icon_cog, CouleurTexte(true));
    FPicto->SetFaceColor(CouleurGrise());
    // A click on the cog must not take the focus: focusOutEvent would run TerminerEdition and
    // report the end of the edit while the user is only opening a menu.
    FPicto->setFocusPolicy(Qt::NoFocus);
    FPicto->setCursor(Qt::ArrowCursor);
    FPicto->OnClick = TNotifyEvent([](void* AData, QObject*) { static_cast<TVWSpellRichEdit*>(AData)->OuvrirMenuDictionnaires(); }, this);
    FDictionnairesUtilisateur = ListeDictionnairesUtilisateur(LDU_DefautEnTete);

    FMenuContextuel = new TVWPopupMenu(this);
    // FMotCurseur is read when the entry is clicked, not when it is created, so one permanent
    // entry serves whichever word the menu was last opened on.
    AjouterEntree(LoadResString(SSpellAjouterAuDictionnaire), [this] { AjouterAuDictionnaire(FMotCurseur); });
    AjouterEntree(LoadResString(SSpellEffacerMotDuplique), [this] {
        // The erasing range takes precedence over the word's because it can include the blank
        // before the repeated word. In "le le chat" the second word is 3 to 5; erasing 2 to 5
        // leaves "le chat", whereas erasing 3 to 5 would leave two blanks.
        const int32_t debut = FDebutEffacement >= 0 ? FDebutEffacement : FDebutMot;
        const int32_t fin = FDebutEffacement >= 0 ? FFinEffacement : FFinMot;
        if (debut < 0 || fin < 0) return;
        QTextCursor c = textCursor();
        c.setPosition(debut);
        c.setPosition(fin, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        setTextCursor(c);
    });
    QAction* parametres = AjouterEntree(LoadResString(SSpellParametresDictionnaires), {});
    // Created empty: PreparerMenuDictionnaires moves the dictionary entries into it when the
    // counter band, and so the cog, is not in use.
    parametres->setMenu(new QMenu(this));
    FMenuContextuel->addSeparator();
    AjouterEntree(LoadResString(SSpellAnnuler), [this] { undo(); });
    FMenuContextuel->addSeparator();
    AjouterEntree(LoadResString(SSpellCouper), [this] { cut(); });
    AjouterEntree(LoadResString(SSpellCopier), [this] { copy(); });
    AjouterEntree(LoadResString(SSpellColler), [this] { paste(); });
    AjouterEntree(LoadResString(SSpellSupprimer), [this] { textCursor().removeSelectedText(); });
    FMenuContextuel->addSeparator();
    AjouterEntree(LoadResString(SSpellSelectionnerTout), [this] { selectAll(); });
    FMenuContextuel->addSeparator();
    // just right of the edit, centred on it vertically
    AjouterEntree(LoadResString(SSpellAfficherCorrecteurAvance), [this] {
        const QPoint origine = mapToGlobal(QPoint(0, 0));
        OuvrirCorrecteurAvance(Bounds(origine.x() + width(), origine.y(), width(), height()), 0, 2, {});
    })->setVisible(false);
    // Must stay after the last AjouterEntree, so that the separators and entries built above all
    // get the permanent tag; an entry tagged as temporary would vanish at the next opening.
    for (QAction* a : FMenuContextuel->actions()) SetTagItem(a, TagPermanent);

    connect(this, &QTextEdit::textChanged, this, [this] { Change(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { RedessinerBande(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { RedessinerBande(); });
    AppliquerCouleur();
    AppliquerCadre();
    CalculerCompteur();
}

TVWSpellRichEdit::~TVWSpellRichEdit()
{
    // Timers first: none may fire into a half-destroyed edit.
    FMinuterieVerification.reset();
    FMinuterieHauteur.reset();
    FMinuterieInfoBulle.reset();
    FInfoBulle.reset();
}

QAction* TVWSpellRichEdit::AjouterEntree(const QString& ACaption, std::function<void()> AAction)
{
    QAction* a = FMenuContextuel->addAction(ACaption);
    // An entry with an empty action is left unconnected, since calling an empty std::function
    // throws. The dictionary settings entry uses this: it only carries a submenu.
    if (AAction) connect(a, &QAction::triggered, this, [AAction] { AAction(); });
    return a;
}

QAction* TVWSpellRichEdit::EntreeMenu(const QString& ACaption) const
{
    // The first match wins, and suggestions are added after the permanent entries, so a suggestion
    // that reads like a command does not hide it. The callers use the result without testing it: a
    // caption asked for must have been added by the constructor.
    for (QAction* a : FMenuContextuel->actions())
        if (a->text() == ACaption) return a;
    return nullptr;
}

TMinuterieEdition* TVWSpellRichEdit::Minuterie(int32_t AIdentifiant) const
{
    switch (AIdentifiant) {
    case 100: return FMinuterieVerification.get();
    case 101: return FMinuterieHauteur.get();
    case 102: return FMinuterieInfoBulle.get();
    default: return nullptr;
    }
}

// Text access

QString TVWSpellRichEdit::GetTexte() const
{
    // Trimming comes before the breaks are widened to two characters. The result can therefore be
    // longer than LongueurTexte says: "a\nb" counts 3 in the document and 4 here, so positions in
    // this string are not document positions.
    QString t = toPlainText();
    if (FAutoTrim) t = Rogner(t);
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

TVWSpellRichEdit* TVWSpellRichEdit::SetTexte(const QString& AText)
{
    // The former value is restored rather than false, so a call made while notifications are
    // already suspended does not switch them back on too early.
    const bool avant = std::exchange(FOnChangeSuspendu, true);
    AffecterTexte(AText);
    FOnChangeSuspendu = avant;
    // Change has just set the state to 1 because the text differs. Resetting it marks the text as
    // loaded by the program, so losing the focus without typing reports no end of edit.
    FEtatEdition = 0;
    return this;
}

// Unlike SetTexte this leaves OnChange active, which is what SetAutoTrim and the advanced dialog
// rely on to have their changes reported. Replacing the whole text also clears the undo history.
// The length limit is not applied here.
void TVWSpellRichEdit::AffecterTexte(const QString& AText)
{
    QString t = VersSautsInternes(AText);
    if (FAutoTrim) t = Rogner(t);
    // The old marks belong to the old text.
    FErreurs.clear();
    setExtraSelections({});
    setPlainText(t);
    FTexteSauve = t;
}

int32_t TVWSpellRichEdit::LongueurTexte() const
{
    // Qt counts the final paragraph separator, so an empty document reports 1 and gives 0 here.
    // Each line break counts as one character.
    return std::max(0, document()->characterCount() - 1);
}

void TVWSpellRichEdit::SetAutoTrim(bool AValeur)
{
    if (FAutoTrim == AValeur) return;
    FAutoTrim = AValeur;
    if (AValeur) {
        const QString t = toPlainText();
        // The text is replaced only when trimming changes something, which spares the undo history
        // and a notification otherwise. Switching the option off later does not bring the removed
        // blanks back.
        if (Rogner(t) != t) AffecterTexte(t);
    }
}

void TVWSpellRichEdit::SetSpellCheckingVelloria(bool AValeur)
{
    // A request made before AutoriserCorrectionOrthographique is reduced to false and not
    // remembered, so the program has to give its authorisation before it sets up the edits.
    FSpellCheckingVelloria = AValeur && GSpellCheckingVelloriaAutorise;
    MettreAJourPicto();
}

void TVWSpellRichEdit::SetReadOnly(bool AValeur)
{
    setReadOnly(AValeur);
    AppliquerCouleur();
}

// Qt also signals format changes as text changes, hence the comparison with the last text: the
// timers, the state and the counter react to a real difference only. FDernierTexte is updated
// before OnChange is called, so a handler that sets the text again re-enters with the right
// reference.
void TVWSpellRichEdit::Change()
{
    if (FVerificationEnCours) return;
    const QString t = toPlainText();
    if (t != FDernierTexte) {
        PlanifierHauteur();
        FEtatEdition = 1;
        PlanifierVerification();
        CalculerCompteur();
        // Text beyond the limit stays whole; the tip says why input is refused.
        if (FMaxLength > 0 && LongueurTexte() > FMaxLength) AfficherLimite();
        RedessinerBande();
        FDernierTexte = t;
    }
    if (!FOnChangeSuspendu && OnChange) OnChange(this);
}

void TVWSpellRichEdit::TerminerEdition()
{
    MasquerInfoBulle();
    // The state goes from 0 (loaded) to 1 (changed) to 2 (end reported). Losing the focus several
    // times in a row thus reports one end of edit, until another change puts the state back to 1.
    if (FEtatEdition == 1) {
        FEtatEdition = 2;
        if (OnEndEdit) OnEndEdit(this);
    }
}

void TVWSpellRichEdit::focusOutEvent(QFocusEvent* AEvent)
{
    QTextEdit::focusOutEvent(AEvent);
    // Our own menus take the focus for a moment: the edit goes on.
    if (AEvent->reason() == Qt::PopupFocusReason) return;
    // OnKillFocus is called whether or not the text changed, and before OnEndEdit, which needs a
    // change.
    if (OnKillFocus) OnKillFocus(this);
    TerminerEdition();
}

void TVWSpellRichEdit::showEvent(QShowEvent* AEvent)
{
    QTextEdit::showEvent(AEvent);
    InitialiserCorrecteur();
    QTextCursor c = textCursor();
    c.setPosition(0);
    setTextCursor(c);
    AppliquerCadre();
    CalculerCompteur();
}

// Spell checker

void TVWSpellRichEdit::InitialiserCorrecteur()
{
    // A factory already made means the menus and the checker are in place, so later shows return
    // here. Without a parent, or when no factory could be made, the next show tries again; that is
    // why the menu is cleared before it is filled.
    if (!parentWidget() || FFabrique) return;
    FMenuDictionnaires->clear();
    FSousMenuDictionnaireActif = nullptr;
    FEntreeDictionnaireActif = nullptr;
    if (RestrictionsApiWindows.SpellCheckerFactoryNonRecense) return;
    FFabrique = NouvelleFabrique();
    if (!FFabrique) return;

    QAction* perso = FMenuDictionnaires->addAction(LoadResString(SSpellDictionnairesPersonnalises));
    perso->setIcon(QIcon(QPixmap::fromImage(GlypheMenuVersBitmap(TypeInfoChar::CreateBasic(C_icon_editeur, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rGrand)).Image())));
    connect(perso, &QAction::triggered, this, [this] { OuvrirDictionnairesPersonnalises(); });
    QAction* langues = FMenuDictionnaires->addAction(LoadResString(SSpellParametresLangues));
    langues->setIcon(QIcon(QPixmap::fromImage(GlypheMenuVersBitmap(TypeInfoChar::CreateBasic(C_icon_globe, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rGrand)).Image())));
    // Visibility is decided once, while the menu is built; an address defined after that does not
    // make the entry appear in this edit.
    langues->setVisible(!AdresseParametresLangues().isEmpty());
    connect(langues, &QAction::triggered, this, [this] { OuvrirParametresLangues(); });
    MettreAJourPicto();

    // A copy is needed because ChoisirDictionnaire overwrites GLangueCorrecteur, and estCherche is
    // used again below to tick the submenu. Tags are compared without regard to case, so "fr-fr"
    // finds "fr-FR"; an empty language selects the default entry.
    const QString langueAuDebut = GLangueCorrecteur;
    auto estCherche = [&langueAuDebut](const TFileDicObj& d) {
        return langueAuDebut.isEmpty() ? d.Default : d.DictLangName.toUpper() == langueAuDebut.toUpper();
    };
    QString message;
    for (const auto& d : FDictionnairesUtilisateur)
        if (estCherche(*d)) {
            // Only the first matching dictionary is tried. A failure is not shown to the user
            // here: the message is dropped and the language of the interface is tried next.
            ChoisirDictionnaire(d.get(), message);
            break;
        }
    if (!FCorrecteur) {
        const QString langue = GetLanguePrincipaleInterface();
        if (!langue.isEmpty()) {
            std::unique_ptr<TFileDicObj, FreeObjectDeleter> d(NewObject<TFileDicObj>());
            d->Default = true;
            d->DictLangName = langue;
            d->UIName = NomAffichageLangue(langue);
            if (d->UIName.isEmpty()) d->UIName = langue;
            // The entry joins the list only if its user dictionary can be prepared. Otherwise it
            // is freed at the end of the block, which is possible because ChoisirDictionnaire
            // copies its strings and keeps no pointer; the checker just made stays, and the shared
            // language is cleared so that other edits start from the default.
            if (ChoisirDictionnaire(d.get(), message)) {
                QString chemin;
                if (PreparerDictionnaireUtilisateur(langue, chemin)) {
                    d->FilePath = chemin;
                    FDictionnairesUtilisateur.push_back(std::move(d));
                } else {
                    GLangueCorrecteur.clear();
                }
            }
        }
    }

    FSousMenuDictionnaireActif = nullptr;
    auto* groupe = new QActionGroup(FMenuDictionnaires);
    for (const auto& d : FDictionnairesUtilisateur) {
        // Created at the first dictionary, so an empty list leaves no empty submenu behind.
        if (!FSousMenuDictionnaireActif) {
            FSousMenuDictionnaireActif = new QMenu(LoadResString(SSpellDictionnaireActif), FMenuDictionnaires);
            FEntreeDictionnaireActif = FMenuDictionnaires->addMenu(FSousMenuDictionnaireActif);
        }
        QString titre = d->UIName;
        if (d->Default) titre += u' ' + LoadResString(SSpellParDefaut);
        QAction* a = FSousMenuDictionnaireActif->addAction(titre);
        a->setCheckable(true);
        a->setActionGroup(groupe);
        a->setChecked(estCherche(*d));
        // The list owns the object through a unique pointer, so the address stays valid when the
        // list grows. Removing an entry from the list while this submenu exists would leave the
        // action with a dangling pointer.
        TFileDicObj* dico = d.get();
        connect(a, &QAction::triggered, this, [this, a, dico] {
            QString m;
            if (ChoisirDictionnaire(dico, m)) {
                a->setChecked(true);
                PlanifierVerification();
            } else {
                MessageInformation(m, QString());
            }
        });
    }
    PlanifierVerification();
}

// Makes the checker for a dictionary and shares its language. An unsupported language leaves the
// present checker untouched, while a failed creation leaves none, since the old one is released
// first. AMessage is filled in these two cases, but not when the factory or the dictionary is
// missing.
bool TVWSpellRichEdit::ChoisirDictionnaire(TFileDicObj* ADico, QString& AMessage)
{
    if (!FFabrique || !ADico) return false;
    if (!FFabrique->IsSupported(ADico->DictLangName)) {
        AMessage = TGenHTML::SpellCheckerNotSupported(ADico->UIName, AdresseParametresLangues());
        return false;
    }
    FCorrecteur.reset();
    FCorrecteur = FFabrique->CreateSpellChecker(ADico->DictLangName);
    if (!FCorrecteur) {
        AMessage = TGenHTML::SpellCheckerNotSupported(ADico->UIName, AdresseParametresLangues());
        return false;
    }
    FNomDictionnaireCourant = ADico->UIName;
    GLangueCorrecteur = ADico->DictLangName;
    // Words given to IgnorerMots before there was a checker are handed over now, then forgotten.
    for (const QString& m : std::as_const(FMotsAIgnorerEnAttente)) FCorrecteur->Ignore(m);
    FMotsAIgnorerEnAttente.clear();
    return true;
}

// Checking cycle

void TVWSpellRichEdit::PlanifierVerification()
{
    if (FVerificationEnCours || !FCorrecteur || !FSpellCheckingVelloria) return;
    // Each change restarts the delay, so the check runs 500 ms after the last one: changes at 0,
    // 200 and 400 ms give a single check at 900 ms.
    FMinuterieVerification->Arreter();
    FMinuterieVerification->Demarrer(500);
}

bool TVWSpellRichEdit::VerifierOrthographe()
{
    // Cleared before the tests, so a false result leaves no error for the menu or ErreurSuivante
    // to act on. A true result means that the check ran, not that it found something.
    FErreurs.clear();
    if (!FCorrecteur || !isEnabled() || isReadOnly()) return false;
    // The text as the edit holds it: each position is a position of the document.
    const QString texte = toPlainText();
    const std::vector<SpellChecking::SpellingError> trouvees = FCorrecteur->ComprehensiveCheck(texte);
    // While this is set, Change and PlanifierVerification return at once, so placing the marks can
    // neither count as an edit nor start another check.
    FVerificationEnCours = true;
    QList<QTextEdit::ExtraSelection> marques;
    for (const SpellChecking::SpellingError& e : trouvees) {
        // A range that is empty or leaves the text is dropped before a cursor is placed on it: in
        // a text of 10 characters, start 8 with length 3 ends at 11 and is skipped.
        if (e.StartIndex < 0 || e.Length <= 0 || e.StartIndex + e.Length > texte.size()) continue;
        TSpellingErrorRec r;
        r.Start = uint32_t(e.StartIndex);
        r.Length = uint32_t(e.Length);
        r.CorrectiveAction = int32_t(e.Action);
        r.Word = texte.mid(e.StartIndex, e.Length).toLower();
        FErreurs.push_back(r);
        // An error with action 0 stays in the list, where ErreurSuivante can return it, but gets
        // no underline and is passed over by the context menu.
        if (r.CorrectiveAction == 0) continue;
        // Extra selections lie over the document without changing it, so the marks create no undo
        // step. Their cursors follow later edits, whereas the positions in FErreurs remain those
        // of the last check.
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(document());
        s.cursor.setPosition(int(r.Start));
        s.cursor.setPosition(int(r.Start + r.Length), QTextCursor::KeepAnchor);
        // Action 3 is the repeated word, for which the menu offers deletion; it gets a dotted
        // line, and the other actions a wavy one.
        if (r.CorrectiveAction == 3) {
            s.format.setUnderlineStyle(QTextCharFormat::DotLine);
            s.format.setUnderlineColor(QColor(255, 0, 255));
        } else {
            s.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            s.format.setUnderlineColor(QColor(255, 0, 0));
        }
        marques << s;
    }
    setExtraSelections(marques);
    FVerificationEnCours = false;
    return true;
}

// Checks the text afresh, then returns the first listed error that starts at the caret or after
// it, and goes back to the first one when none is left. With errors at 4 and 20, a caret at 10
// gives 20 and a caret at 25 gives 4; a caret at 0 takes the first entry directly.
bool TVWSpellRichEdit::ErreurSuivante(TSpellingErrorRec& AErreur)
{
    if (!VerifierOrthographe() || FErreurs.empty()) return false;
    const int32_t debut = textCursor().selectionStart();
    if (debut != 0)
        for (const TSpellingErrorRec& e : FErreurs)
            if (int32_t(e.Start) >= debut) {
                AErreur = e;
                return true;
            }
    AErreur = FErreurs.front();
    return true;
}

bool TVWSpellRichEdit::Suggestions(const QString& AMot, QStringList& ASuggestions)
{
    ASuggestions.clear();
    if (!FCorrecteur) return false;
    ASuggestions = FCorrecteur->Suggest(AMot);
    return !ASuggestions.isEmpty();
}

// Start and length must both match an error of the last check. AAction is written only on a match,
// so the caller has to give it a value beforehand.
QStringList TVWSpellRichEdit::SuggestionsErreur(int32_t AStart, int32_t ALength, int32_t& AAction)
{
    QStringList r;
    for (const TSpellingErrorRec& e : FErreurs)
        if (int32_t(e.Start) == AStart && int32_t(e.Length) == ALength) {
            AAction = e.CorrectiveAction;
            Suggestions(e.Word, r);
        }
    return r;
}

QStringList TVWSpellRichEdit::SuggestionsSelection(int32_t& AAction)
{
    const QTextCursor c = textCursor();
    const QString choisi = c.selectedText();
    if (choisi.isEmpty()) return {};
    // The length is taken without blanks, so a selection that picked up the blank after the word
    // still matches the error.
    return SuggestionsErreur(c.selectionStart(), int32_t(Rogner(choisi).size()), AAction);
}

bool TVWSpellRichEdit::RemplacerSelection(const QString& ATexte, bool AGarderPosition)
{
    QTextCursor c = textCursor();
    if (!c.hasSelection()) return false;
    // Only the OnChange notification is held back: Change still runs and plans the next check, the
    // height and the counter.
    const bool avant = std::exchange(FOnChangeSuspendu, true);
    const QString choisi = c.selectedText();
    // The blanks at the end of the selection are put back after the new text: replacing the
    // selected "mto " by "mot" gives "mot ", and the next word stays separate.
    qsizetype fin = choisi.size();
    while (fin > 0 && choisi[fin - 1].unicode() <= 32) --fin;
    const int32_t debut = c.selectionStart();
    c.insertText(ATexte + choisi.mid(fin));
    if (AGarderPosition) c.setPosition(debut);
    setTextCursor(c);
    FOnChangeSuspendu = avant;
    return true;
}

void TVWSpellRichEdit::IgnorerMots(const QStringList& AMots)
{
    for (const QString& m : AMots) {
        if (FCorrecteur)
            FCorrecteur->Ignore(m);
        else
            FMotsAIgnorerEnAttente << m;
    }
}

void TVWSpellRichEdit::AjouterAuDictionnaire(const QString& AMot)
{
    // Without a checker there is no dictionary to add to.
    if (!FCorrecteur) return;
    FCorrecteur->Add(AMot);
    PlanifierVerification();
}

void TVWSpellRichEdit::OuvrirDictionnairesPersonnalises()
{
    if (GOuvreurEditeur) {
        GOuvreurEditeur(this);
    } else {
        TFormEditCustomDicts* fiche = CreerFiche<TFormEditCustomDicts>(GetFichePremierPlan(nullptr));
        fiche->exec();
        delete fiche;
    }
    // The dictionaries may have changed while the editor was open, so the marks are refreshed at
    // once instead of waiting for the next change.
    VerifierOrthographe();
}

RefPtr<IInstanciateurSpellRichEditDialog> TVWSpellRichEdit::InstanciateurCorrecteurAvance()
{
    RefPtr<IInstanciateurSpellRichEditDialog> instanciateur;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(instanciateur);
    return instanciateur;
}

bool TVWSpellRichEdit::OuvrirCorrecteurAvance(const TRect& ARect, uint8_t AAlignH, uint8_t AAlignV,
                                              const TMethode<void(ISpellRichEditDialog*, bool&)>& AEvenement)
{
    const RefPtr<IInstanciateurSpellRichEditDialog> instanciateur = InstanciateurCorrecteurAvance();
    if (!instanciateur) return false;
    // the dialog's own focus changes end no edit of ours
    const TNotifyEvent finEdition = std::exchange(OnEndEdit, TNotifyEvent());
    // A local object puts the handler back on every way out, including a cancelled dialog and an
    // exception; a plain assignment at the end would miss the early return below.
    struct TRetablir
    {
        TVWSpellRichEdit* Edit;
        TNotifyEvent Evenement;
        ~TRetablir() { Edit->OnEndEdit = Evenement; }
    } retablir{this, finEdition};
    QString corrige;
    if (!instanciateur->OuvrirDialogue(this, FMaxLength, ARect, AAlignH, AAlignV, GetTexte(), corrige, OnCountChar,
                                       AEvenement, {}, true))
        return false;
    // Called directly rather than through SetTexte, so that a correction that differs from the old
    // text counts as an edit by the user and its end is reported later.
    AffecterTexte(corrige);
    return true;
}

void TVWSpellRichEdit::OuvrirParametresLangues()
{
    const QString adresse = AdresseParametresLangues();
    if (adresse.isEmpty()) return;
    OuvrirUrl(adresse);
    VerifierOrthographe();
}

// Context menu

void TVWSpellRichEdit::contextMenuEvent(QContextMenuEvent* AEvent)
{
    if (isReadOnly() || !isEnabled()) {
        MasquerInfoBulle();
        QTextEdit::contextMenuEvent(AEvent);
        return;
    }
    AEvent->accept();
    // The pair (-1, -1) stands for the menu key: MontrerMenuContextuel then keeps to the caret
    // instead of looking for a word under the mouse.
    MontrerMenuContextuel(AEvent->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : AEvent->globalPos());
}

// Depends on the current selection, which is why MontrerMenuContextuel calls it a second time
// after selecting the word under the caret; without that, cutting and copying would stay grey.
// Copying remains possible in a read-only edit.
void TVWSpellRichEdit::ActiverEntreesEdition()
{
    const QTextCursor c = textCursor();
    const bool selection = c.hasSelection();
    const bool lecture = isReadOnly();
    EntreeMenu(LoadResString(SSpellAnnuler))->setEnabled(document()->isUndoAvailable());
    EntreeMenu(LoadResString(SSpellCouper))->setEnabled(selection && !lecture);
    EntreeMenu(LoadResString(SSpellCopier))->setEnabled(selection);
    const QMimeData* presse = QApplication::clipboard()->mimeData();
    EntreeMenu(LoadResString(SSpellColler))->setEnabled(!lecture && presse && presse->hasText());
    EntreeMenu(LoadResString(SSpellSupprimer))->setEnabled(!lecture && selection);
    const int32_t n = LongueurTexte();
    EntreeMenu(LoadResString(SSpellSelectionnerTout))->setEnabled(n > 0 && !(c.selectionStart() == 0 && c.selectionEnd() == n));
}

void TVWSpellRichEdit::MontrerMenuContextuel(QPoint APointEcran)
{
    MasquerInfoBulle();
    PreparerMenuDictionnaires();
    ActiverEntreesEdition();
    // The loop runs over a copy of the list, so removing entries meanwhile is allowed. Deletion is
    // deferred to the event loop, since such an action may still be handling its own click.
    for (QAction* a : FMenuContextuel->actions())
        if (TagItem(a) == TagTemporaire) {
            FMenuContextuel->removeAction(a);
            a->deleteLater();
        }
    // Forgets the word of the previous opening; the entries test for -1, so none can act on
    // positions that no longer apply.
    FMotCurseur.clear();
    FDebutMot = FFinMot = FDebutEffacement = FFinEffacement = -1;
    EntreeMenu(LoadResString(SSpellAjouterAuDictionnaire))->setVisible(false);
    EntreeMenu(LoadResString(SSpellEffacerMotDuplique))->setVisible(false);
    // only where the program has registered the dialog
    EntreeMenu(LoadResString(SSpellAfficherCorrecteurAvance))
        ->setVisible(FAvecCorrecteurAvance && !OnCountChar && InstanciateurCorrecteurAvance());
    if (FSpellCheckingVelloria) {
        QTextCursor c = textCursor();
        const QString choisi = c.selectedText();
        // A selection with a blank inside is left alone, so the user can still cut or copy it. The
        // last character is not tested: "mot " counts as one word, "un mot" does not, and an empty
        // selection passes.
        bool unMot = true;
        for (qsizetype i = 0; i + 1 < choisi.size(); ++i)
            if (choisi[i].isSpace() || choisi[i].category() == QChar::Separator_Paragraph || choisi[i].category() == QChar::Separator_Line)
                unMot = false;
        if (unMot) {
            if (APointEcran.x() >= 0 && APointEcran.y() >= 0) {
                // For the mouse the caret moves to the clicked point, giving up a one-word
                // selection; from the keyboard it moves to the start of the selection, so that the
                // word is found from its first letter.
                c = cursorForPosition(viewport()->mapFromGlobal(APointEcran));
                setTextCursor(c);
            } else if (c.hasSelection()) {
                c.setPosition(c.selectionStart());
                setTextCursor(c);
            }
            int32_t debut = -1, fin = -1;
            QString mot;
            if (MotSousCurseur(debut, fin, mot)) {
                FDebutMot = debut;
                FFinMot = fin;
                FMotCurseur = mot;
                // The word is selected so that the user sees what the suggestions apply to and the
                // edit commands act on it. FDebutMot and FFinMot must be set before
                // PreparerMenuSuggestions, which compares them with the errors.
                QTextCursor s = textCursor();
                s.setPosition(debut);
                s.setPosition(fin, QTextCursor::KeepAnchor);
                setTextCursor(s);
                PreparerMenuSuggestions();
                ActiverEntreesEdition();
            }
        }
    }
    QPoint point = APointEcran;
    if (point.x() < 0 || point.y() < 0) point = viewport()->mapToGlobal(cursorRect().bottomLeft());
    if (ExecuterMenu)
        ExecuterMenu(FMenuContextuel, point);
    else
        FMenuContextuel->Popup(point.x(), point.y());
}

// Finds the word touching the caret and gives its bounds as document positions, or -1 with an
// empty word. The character after the caret is tried first, then the one before it, so a caret
// placed right behind a word still finds it.
bool TVWSpellRichEdit::MotSousCurseur(int32_t& ADebut, int32_t& AFin, QString& AMot) const
{
    ADebut = AFin = -1;
    AMot.clear();
    const QTextCursor c = textCursor();
    const QTextBlock bloc = c.block();
    const QString t = bloc.text();
    const qsizetype col = c.positionInBlock();
    qsizetype p = -1;
    if (col < t.size() && EstCaractereMot(t[col]))
        p = col;
    else if (col > 0 && col <= t.size() && EstCaractereMot(t[col - 1]))
        p = col - 1;
    if (p < 0) return false;
    // The word's segment, then across the apostrophes and hyphens inside French words.
    QTextBoundaryFinder bornes(QTextBoundaryFinder::Word, t);
    // Gives the bounds of the segment holding APos. When APos is itself a boundary it is the
    // start; stepping back from there would return the segment before.
    auto segment = [&bornes](qsizetype APos, qsizetype& ADeb, qsizetype& AFinSeg) {
        bornes.setPosition(APos);
        ADeb = bornes.isAtBoundary() ? APos : bornes.toPreviousBoundary();
        if (ADeb < 0) ADeb = 0;
        bornes.setPosition(ADeb);
        AFinSeg = bornes.toNextBoundary();
    };
    qsizetype debut = 0, fin = 0;
    segment(p, debut, fin);
    if (fin <= debut) return false;
    // Example with "peut-être" and the caret in "peut": the segment is 0 to 4, character 4 is a
    // hyphen followed by a letter, and the segment from 5 ends at 9, so the word becomes 0 to 9.
    // The loop after this one does the same to the left for a caret in "être". Each leaves when a
    // segment brings no progress, which prevents an endless loop.
    for (;;) {
        if (fin + 1 < t.size() && EstApostropheOuTrait(t[fin]) && EstCaractereMot(t[fin + 1])) {
            qsizetype d2 = 0, f2 = 0;
            segment(fin + 1, d2, f2);
            if (f2 <= fin + 1) break;
            fin = f2;
        } else {
            break;
        }
    }
    for (;;) {
        if (debut >= 2 && EstApostropheOuTrait(t[debut - 1]) && EstCaractereMot(t[debut - 2])) {
            qsizetype d2 = 0, f2 = 0;
            segment(debut - 2, d2, f2);
            if (d2 >= debut - 1) break;
            debut = d2;
        } else {
            break;
        }
    }
    while (debut < fin && !EstCaractereMot(t[debut])) ++debut;
    while (fin > debut && !EstCaractereMot(t[fin - 1])) --fin;
    // Single letters such as "à" are not treated as words here, so the menu opens without
    // suggestions for them.
    if (fin - debut < 2) return false;
    // The columns are relative to the paragraph; adding its position makes them comparable with
    // the errors, which are counted from the start of the document.
    ADebut = int32_t(bloc.position() + debut);
    AFin = int32_t(bloc.position() + fin);
    AMot = t.mid(debut, fin - debut);
    return true;
}

// Chooses between adding the word and erasing its repetition by comparing the word's range with
// the errors of the last check, then appends the suggestions. Those are asked for whether or not
// the word is marked.
void TVWSpellRichEdit::PreparerMenuSuggestions()
{
    QAction* ajouter = EntreeMenu(LoadResString(SSpellAjouterAuDictionnaire));
    QAction* effacer = EntreeMenu(LoadResString(SSpellEffacerMotDuplique));
    ajouter->setVisible(false);
    effacer->setVisible(false);
    FDebutEffacement = FFinEffacement = -1;
    const QString texte = toPlainText();
    for (const TSpellingErrorRec& e : FErreurs) {
        if (e.CorrectiveAction == 0) continue;
        const int32_t debut = int32_t(e.Start), fin = int32_t(e.Start + e.Length);
        if (debut == FDebutMot && fin == FFinMot) {
            if (e.CorrectiveAction == 3) {
                effacer->setVisible(true);
                FDebutEffacement = debut;
                FFinEffacement = fin;
            } else {
                ajouter->setVisible(true);
            }
        } else if (e.CorrectiveAction == 3 && fin == FFinMot && debut < FDebutMot
                   && Rogner(texte.mid(debut, FDebutMot - debut)).isEmpty()) {
            // The repeated word's range holds the blanks before it: deleting it leaves one blank.
            effacer->setVisible(true);
            FDebutEffacement = debut;
            FFinEffacement = fin;
        }
    }
    QStringList suggestions;
    if (Suggestions(FMotCurseur, suggestions)) {
        QAction* sep = FMenuContextuel->addSeparator();
        SetTagItem(sep, TagTemporaire);
        for (const QString& s : std::as_const(suggestions)) {
            QAction* a = FMenuContextuel->addAction(s);
            SetTagItem(a, TagTemporaire);
            // The suggestion is copied into the action, while the word's range is read at the
            // click; it is still that of this opening, since it is reset only when the menu is
            // prepared again.
            connect(a, &QAction::triggered, this, [this, s] {
                if (FDebutMot < 0 || FFinMot < 0) return;
                QTextCursor c = textCursor();
                c.setPosition(FDebutMot);
                c.setPosition(FFinMot, QTextCursor::KeepAnchor);
                c.insertText(s);
                setTextCursor(c);
            });
        }
    }
}

// The same actions serve the cog's menu and the submenu of the context menu, and are moved to the
// one that will be used. They still belong to the menu that created them, so moving them deletes
// nothing. Both openings must call this first, because the counter may have been switched since
// the last one.
void TVWSpellRichEdit::PreparerMenuDictionnaires()
{
    QAction* parametres = EntreeMenu(LoadResString(SSpellParametresDictionnaires));
    QMenu* sous = parametres->menu();
    if (FShowCharCount) {
        for (QAction* a : sous->actions()) {
            sous->removeAction(a);
            FMenuDictionnaires->addAction(a);
        }
    } else {
        for (QAction* a : FMenuDictionnaires->actions()) {
            FMenuDictionnaires->removeAction(a);
            sous->addAction(a);
        }
    }
    // Without a checker there is nothing to set.
    parametres->setVisible(!FShowCharCount && FSpellCheckingVelloria && !sous->actions().isEmpty());
}

void TVWSpellRichEdit::OuvrirMenuDictionnaires()
{
    PreparerMenuDictionnaires();
    const QPoint point = FPicto->mapToGlobal(QPoint(FPicto->width(), 0));
    if (ExecuterMenu)
        ExecuterMenu(FMenuDictionnaires, point);
    else
        FMenuDictionnaires->Popup(point.x(), point.y());
}

void TVWSpellRichEdit::MettreAJourPicto()
{
    // The cog needs both checking and the counter band. PlacerPicto adds the condition that the
    // edit is tall enough to show the band.
    FPictoActif = FSpellCheckingVelloria && FShowCharCount;
    PlacerPicto();
}

// Keys, paste and drops

bool TVWSpellRichEdit::EntreeRefusee(int32_t AAjout, bool ARemplaceSuivant)
{
    // Zero means no limit. Otherwise the length is judged as it would be after the input: with a
    // limit of 10 and 10 characters, one more gives 11 and is refused, but typed over a selection
    // of 3 it gives 8 and passes. A refusal shows the tip and an accepted input hides it.
    if (FMaxLength <= 0) return false;
    const QTextCursor c = textCursor();
    int32_t retire = c.selectionEnd() - c.selectionStart();
    // Overwriting replaces no more than what is left of the paragraph; the block's length includes
    // its separator, hence the minus one. With 2 characters left and 3 typed, 2 are counted as
    // replaced.
    if (retire == 0 && ARemplaceSuivant) retire = std::min<int32_t>(AAjout, c.block().length() - 1 - c.positionInBlock());
    if (LongueurTexte() - retire + AAjout > FMaxLength) {
        AfficherLimite();
        return true;
    }
    MasquerInfoBulle();
    return false;
}

bool TVWSpellRichEdit::LimiteAtteinte()
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection() && FMaxLength > 0 && LongueurTexte() >= FMaxLength) {
        AfficherLimite();
        return true;
    }
    MasquerInfoBulle();
    return false;
}

bool TVWSpellRichEdit::TexteTropLong() const
{
    const int32_t l = LongueurMaxEffective();
    return l > 0 && LongueurTexte() > l;
}

QString TVWSpellRichEdit::GetTexteTronque() const
{
    QString t = GetTexte();
    if (FSoftMaxLength > 0 && FSoftMaxLength < LongueurTexte()) {
        // Breaks are reduced to one character so that they count as in LongueurTexte and cannot be
        // split. With a limit of 4, "ab\r\ncd" is cut to "ab\rc" and returned as "ab\r\nc";
        // cutting directly would have lost the "c".
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        t = t.left(FSoftMaxLength);
        t.replace(u'\r', QStringLiteral("\r\n"));
    }
    return t;
}

void TVWSpellRichEdit::keyPressEvent(QKeyEvent* AEvent)
{
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = AEvent->key();
    if (key == Qt::Key_Insert && mods == Qt::NoModifier) {
        FModeRemplacement = !FModeRemplacement;
        // Qt's own overwrite mode does the replacing; FModeRemplacement repeats it for the limit
        // computation and for the marker in the band, so the two must change together.
        setOverwriteMode(FModeRemplacement);
        RedessinerBande();
        AEvent->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool maj = mods.testFlag(Qt::ShiftModifier);
        if (isReadOnly()) {
            QTextEdit::keyPressEvent(AEvent);
            return;
        }
        if (!FWantReturns && !maj) {
            // Enter alone belongs to the form (its default button).
            AEvent->ignore();
            return;
        }
        AEvent->accept();
        if (EntreeRefusee(1, false)) return;
        // Makes room for the coming line before it is inserted. The timed adjustment comes 50 ms
        // later, and until then the text would scroll to keep the caret in view.
        AjusterHauteur(true);
        // A paragraph break, Shift or not: a line separator would not be a line of the text.
        QTextCursor c = textCursor();
        c.insertText(QStringLiteral("\n"));
        setTextCursor(c);
        ensureCursorVisible();
        return;
    }
    // A tab has code 9 and so escapes the printable test below; it is counted against the limit
    // here, then inserted by the base class.
    if (key == Qt::Key_Tab && FWantTabs && mods == Qt::NoModifier && !isReadOnly()) {
        if (EntreeRefusee(1, false)) {
            AEvent->accept();
            return;
        }
    }
    const QString texte = AEvent->text();
    // Printable characters only: Backspace, Delete and the Ctrl shortcuts are never refused.
    if (!isReadOnly() && !texte.isEmpty() && texte[0].unicode() >= 32 && texte[0].unicode() != 127
        && !(mods & (Qt::ControlModifier | Qt::MetaModifier))) {
        const QTextCursor c = textCursor();
        // At the end of a paragraph or with a selection, typing overwrites no following character,
        // so nothing more may be deducted from the length.
        const bool remplace = FModeRemplacement && !c.hasSelection() && !c.atBlockEnd();
        if (EntreeRefusee(int32_t(texte.size()), remplace)) {
            AEvent->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(AEvent);
    RedessinerBande();
}

void TVWSpellRichEdit::keyReleaseEvent(QKeyEvent* AEvent)
{
    QTextEdit::keyReleaseEvent(AEvent);
    RedessinerBande();
}

bool TVWSpellRichEdit::canInsertFromMimeData(const QMimeData* ASource) const
{
    return !isReadOnly() && ASource && ASource->hasText();
}

void TVWSpellRichEdit::insertFromMimeData(const QMimeData* ASource)
{
    if (isReadOnly() || !ASource || !ASource->hasText()) return;
    // Breaks are unified first so that each one uses a single character of the remaining room.
    QString t = VersSautsInternes(ASource->text());
    QTextCursor c = textCursor();
    if (FMaxLength > 0) {
        // The selection is about to be replaced, so its length is free again: with a limit of 10,
        // 8 characters and 1 selected, 3 fit and a paste of 5 is cut to its first 3. With no room
        // at all nothing is pasted and the selection stays.
        const int32_t place = FMaxLength - LongueurTexte() + (c.selectionEnd() - c.selectionStart());
        if (place <= 0) {
            AfficherLimite();
            return;
        }
        if (place < t.size()) {
            AfficherLimite();
            qsizetype n = place;
            if (n > 0 && t[n - 1].isHighSurrogate()) --n;   // never half a character
            t = t.left(n);
        }
    }
    c.insertText(t);
    setTextCursor(c);
    ensureCursorVisible();
}

void TVWSpellRichEdit::dragEnterEvent(QDragEnterEvent* AEvent)
{
    // Ignoring the event leaves the drop to a parent that wants it.
    AEvent->ignore();
}

void TVWSpellRichEdit::dragMoveEvent(QDragMoveEvent* AEvent)
{
    AEvent->ignore();
}

void TVWSpellRichEdit::dropEvent(QDropEvent* AEvent)
{
    AEvent->ignore();
}

void TVWSpellRichEdit::mouseReleaseEvent(QMouseEvent* AEvent)
{
    QTextEdit::mouseReleaseEvent(AEvent);
    // Tested after the base class has finished the selection: dragging across an address selects
    // it without opening it.
    if (AEvent->button() == Qt::LeftButton && !textCursor().hasSelection()) OuvrirLien(AEvent->pos());
    RedessinerBande();
}

void TVWSpellRichEdit::OuvrirLien(QPoint APosition)
{
    // The nearest caret position is returned even for a click beyond the end of the line; there
    // the column equals the end of the address, and the strict comparison below keeps it from
    // opening.
    const QTextCursor c = cursorForPosition(APosition);
    const QString t = c.block().text();
    const qsizetype col = c.positionInBlock();
    static const QRegularExpression lien(QStringLiteral("(?:https?://|mailto:)[^\\s<>\"]+"), QRegularExpression::CaseInsensitiveOption);
    for (auto it = lien.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The pattern runs to the next blank and so takes in the full stop or bracket that closes
        // a sentence. These are removed from the end, and a click on them opens nothing because
        // the shortened length is used in the test.
        QString adresse = m.captured();
        while (!adresse.isEmpty() && QStringLiteral(".,;:!?)»'").contains(adresse.back())) adresse.chop(1);
        if (col >= m.capturedStart() && col < m.capturedStart() + adresse.size()) {
            // Only web and mail addresses are opened; the routine refuses the rest.
            OuvrirUrl(adresse);
            return;
        }
    }
}

// Tip

void TVWSpellRichEdit::AfficherLimite()
{
    if (FMaxLength > 0) AfficherInfoBulle(Format(LoadResString(SSpellLimiteCaracteres), {FMaxLength}));
}

void TVWSpellRichEdit::AfficherInfoBulle(const QString& ATexte)
{
    const QString t = ATexte.trimmed();
    if (t.isEmpty()) {
        MasquerInfoBulle();
        return;
    }
    QWidget* fiche = window();
    // Without the focus or a visible window no tip appears, so a program that sets the text of an
    // edit in the background does not raise one.
    if (!hasFocus() || !fiche || !fiche->isVisible()) return;
    if (!FInfoBulle) FInfoBulle = std::make_unique<TInfoTipWindow>(this);
    const int32_t h = FHauteurLigne;
    const QPoint curseur = viewport()->mapToGlobal(cursorRect().topLeft()) + QPoint(h / 2, -2 * h);
    const TPoint p{curseur.x(), curseur.y()};
    const TPoint origine = FInfoBulle->DisplayHint(t, DetailVWHint::ZoneTravailDuPoint(p), p);
    FTexteInfoBulle = t;
    // TopInfoBulle compares this offset with the current one to notice that the edit has moved
    // away from its tip.
    FDecalageInfoBulle = mapToGlobal(QPoint(0, 0)) - QPoint(origine.X, origine.Y);
    // A tip shown again while the timer runs keeps the time already counted, so repeated refusals
    // do not prolong it.
    if (!FMinuterieInfoBulle->Active()) {
        FMinuterieInfoBulle->Demarrer(100);
        FDureeInfoBulle = 0;
    }
}

void TVWSpellRichEdit::MasquerInfoBulle()
{
    FMinuterieInfoBulle->Arreter();
    FTexteInfoBulle.clear();
    FDureeInfoBulle = 0;
    if (FInfoBulle) FInfoBulle->hide();
}

void TVWSpellRichEdit::TopInfoBulle()
{
    // One tick is 100 ms, so the tip goes at the thirtieth, after about 3 seconds. It also goes as
    // soon as the edit moves: if the window shifts by 5 pixels and the tip does not, the offsets
    // differ.
    FDureeInfoBulle += 100;
    if (FDureeInfoBulle >= 3000 || !FInfoBulle || !isVisible()) {
        MasquerInfoBulle();
        return;
    }
    const QPoint origine = FInfoBulle->mapToGlobal(QPoint(0, 0));
    if (mapToGlobal(QPoint(0, 0)) - origine != FDecalageInfoBulle) MasquerInfoBulle();
}

QString TVWSpellRichEdit::TexteInfoBulle() const
{
    return FTexteInfoBulle;
}

// Frame, counter and height

int32_t TVWSpellRichEdit::HauteurBande() const
{
    // The absolute value is taken because a font height may be negative: -11 gives a band of 15
    // pixels. The caption and the counter use the same height.
    return std::abs(PoliceEdition().Height) + 4;
}

bool TVWSpellRichEdit::AvecBandeCompteur(int32_t AHauteur) const
{
    // The band needs strictly more than three lines of height: with lines of 16 pixels it is
    // absent at 48 and present at 49. Painting, margins and the cog all ask this method, so they
    // agree.
    return FShowCharCount && 3 * FHauteurLigne < AHauteur;
}

void TVWSpellRichEdit::AppliquerCadre()
{
    const int32_t bord = FShowBorder ? 1 : 0;
    const int32_t b = HauteurBande();
    const int32_t haut = bord + (FShowCaption ? b : 0);
    // The extra pixel is for the line that DessinerCadre draws just above the band.
    const int32_t bas = AvecBandeCompteur(height()) ? b + 1 : bord;
    const QMargins voulues(bord + 2, haut, bord + 2, bas);
    // Setting the margins resizes the viewport, which leads back here through resizeEvent; the
    // comparison ends that cycle.
    if (viewportMargins() != voulues) setViewportMargins(voulues);
    PlacerPicto();
    update();
}

void TVWSpellRichEdit::PlacerPicto()
{
    const int32_t b = HauteurBande();
    const bool visible = FPictoActif && AvecBandeCompteur(height());
    if (visible) {
        // The same right margin is used in DessinerCadre, which reserves b - 1 pixels plus 2 for
        // the cog before writing the counter. The two must change together.
        const int32_t droite = width() - (FShowBorder ? 4 : 2);
        const int32_t cote = b - 1;
        FPicto->setGeometry(droite - cote, height() - b, cote, cote);
    }
    FPicto->setVisible(visible);
}

void TVWSpellRichEdit::CalculerCompteur()
{
    const int32_t n = LongueurTexte();
    FCompteurCaracteres.FTxtLength = n;
    FCompteurCaracteres.FCaptionClr = TypeMemoFontColor::mfcGrayed;
    FLargeurCompteur = 0;
    const QFontMetrics fm(QFontDepuisPolice(PoliceEdition()));
    const int32_t l = LongueurMaxEffective();
    if (l <= 0) {
        FCompteurCaracteres.FCaption = QString::number(n);
    } else {
        FCompteurCaracteres.FCaption = Format(QStringLiteral("%d/%d"), {n, l});
        // The counter turns red above nine tenths of the limit: with a limit of 100, 90 is still
        // grey and 91 is red.
        if (double(n) > double(l) * 0.9) FCompteurCaracteres.FCaptionClr = TypeMemoFontColor::mfcRed;
        // Reserves room for the caret position at its widest, so the line-break reminder does not
        // appear and vanish as the caret moves.
        FLargeurCompteur = fm.horizontalAdvance(Format(QStringLiteral("%d - "), {l}));
    }
    if (OnCountChar) {
        const int32_t avant = FCompteurCaracteres.FTxtLength;
        // The handler receives the default caption, colour and length and may replace them, so the
        // caption is measured after it. If it changes the length it counts something other than
        // the document's characters, and EtatBande then leaves out the caret position.
        OnCountChar(this, GetTexte(), FCompteurCaracteres);
        FLongueurSurchargee = FCompteurCaracteres.FTxtLength != avant;
    } else {
        FLongueurSurchargee = false;
    }
    FLargeurCompteur += fm.horizontalAdvance(FCompteurCaracteres.FCaption);
    if (!FWantReturns) FLargeurSautDeLigne = fm.horizontalAdvance(LoadResString(SSpellSautDeLigne));
}

// Decides what the band shows, apart from the painting, from the values stored by
// CalculerCompteur. Without a band the other members keep their initial values.
TVWSpellRichEdit::TEtatBande TVWSpellRichEdit::EtatBande() const
{
    TEtatBande e;
    const int32_t w = width();
    e.Bande = AvecBandeCompteur(height());
    if (!e.Bande) return e;
    e.Picto = FPictoActif;
    // The reminder gives way when space is short: widths of 120 and 60 plus 8 need an edit wider
    // than 188 pixels.
    if (!FWantReturns && FLargeurSautDeLigne + FLargeurCompteur + 8 < w) e.SautDeLigne = LoadResString(SSpellSautDeLigne);
    e.Compteur = FCompteurCaracteres.FCaption;
    e.CouleurCompteur = CouleurMemo(FCompteurCaracteres.FCaptionClr);
    const int32_t debut = textCursor().selectionStart();
    if (!FLongueurSurchargee && LongueurMaxEffective() > 0 && debut > 0) {
        e.Position = Format(QStringLiteral("%d -"), {debut});
        // White on red starts past the soft limit, not on it: with a limit of 100, position 100 is
        // normal and 101 is red.
        e.PositionSurRouge = FSoftMaxLength > 0 && debut > FSoftMaxLength;
    }
    if (FModeRemplacement) e.Remplacement = LoadResString(SSpellRemplacement);
    return e;
}

void TVWSpellRichEdit::DessinerCadre()
{
    const int32_t w = width(), h = height(), b = HauteurBande();
    QPainter p(this);
    TPainterCanvas c(p, TRect{0, 0, w, h});
    // the margins around the text take the input's colour; the text's own area paints over it
    c.Brush.Color = CouleurFondSaisie(isReadOnly());
    c.FillRect(TRect{0, 0, w, h});
    if (FShowCaption) {
        c.Brush.Color = CouleurFond();
        c.FillRect(TRect{0, 0, w, b});
    }
    const TEtatBande etat = EtatBande();
    if (etat.Bande) {
        c.Brush.Color = CouleurGrise();
        c.FillRect(TRect{0, h - b, w, h});
        c.Pen.Color = CouleurBordure();
        c.MoveTo(1, h - b - 1);
        c.LineTo(w - 1, h - b - 1);
    }
    if (FShowBorder) {
        c.Pen.Color = CouleurTexteSecondaire();
        const int32_t haut = FShowCaption ? b : 0;
        c.MoveTo(0, haut);
        c.LineTo(w - 1, haut);
        c.LineTo(w - 1, h - 1);
        c.LineTo(0, h - 1);
        c.LineTo(0, haut);
    }
    if (etat.Bande) {
        c.Font = PoliceEdition();
        c.SetBkMode(TBkMode::TRANSPARENT);
        // The texts are laid out from right to left: x is the right edge still free, and each
        // piece moves it by its width plus 4. The lambda captures x by reference and so writes at
        // the current edge.
        int32_t x = w - (FShowBorder ? 4 : 2);
        const int32_t y = h - b;
        if (etat.Picto) x -= (b - 1) + 2;
        auto ecrire = [&](const QString& ATexte, TColor ACouleur, int32_t ALargeur) {
            c.Font.Color = ACouleur;
            TRect r{x - ALargeur, y, x, h};
            DrawText(c, ATexte, r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        };
        if (!etat.SautDeLigne.isEmpty()) {
            ecrire(etat.SautDeLigne, CouleurTexte(false), FLargeurSautDeLigne);
            x -= FLargeurSautDeLigne + 4;
        }
        const int32_t largeurTexte = c.TextWidth(etat.Compteur);
        // the red of a counter past its limit, lightened (dark mode) or darkened (light mode, 3.99 on
        // #E2E2E2) just enough on the band's grey
        const TColor compteur = CouleurRapprocheeLisible(CouleurGrise(), etat.CouleurCompteur);
        ecrire(etat.Compteur, compteur, std::max(FLargeurCompteur, largeurTexte));
        x -= largeurTexte + 4;
        if (!etat.Position.isEmpty()) {
            const int32_t lp = c.TextWidth(etat.Position);
            if (etat.PositionSurRouge) {
                c.Brush.Color = CouleurRouge(false);
                c.FillRect(TRect{x - lp - 1, y + 1, x + 1, h - 1});
                ecrire(etat.Position, CouleurBlancheOuNoire(), lp);
            } else {
                ecrire(etat.Position, CouleurTexte(false), lp);
            }
            x -= lp + 4;
        }
        // The overwrite marker gets what is left of the band and ends in an ellipsis if that is
        // too narrow; with no room left it is not drawn.
        if (!etat.Remplacement.isEmpty() && x > 2) {
            c.Font.Color = CouleurTexte(true);
            TRect r{2, y, x, h};
            DrawText(c, etat.Remplacement, r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    if (FShowCaption) {
        TFont standard;
        InitPoliceStandard(&standard);
        c.Font = standard;
        AfficherLibelle(c, FCouleurBandeTitre, TRect{0, 0, w, b}, FCaption, TAlignment::taLeftJustify,
                        TVerticalAlignment::taVerticalCenter, TypePCaptionFormat::pcfCustomized);
    }
}

void TVWSpellRichEdit::RedessinerBande()
{
    // Only the band: the text repaints what it changed itself.
    const int32_t b = HauteurBande();
    if (AvecBandeCompteur(height())) update(QRect(0, height() - b - 1, width(), b + 1));
}

void TVWSpellRichEdit::AppliquerCouleur()
{
    QPalette p = palette();
    p.setColor(QPalette::Base, VersCouleur(CouleurFondSaisie(isReadOnly())));
    p.setColor(QPalette::Text, VersCouleur(CouleurTexte(true)));
    setPalette(p);
}

void TVWSpellRichEdit::PlanifierHauteur()
{
    FMinuterieHauteur->Arreter();
    // AjusterHauteur resizes the edit, and resizeEvent calls this method; the flag keeps that
    // resize from planning another one.
    if (!FHauteurEnCours && FAutoSize) FMinuterieHauteur->Demarrer(50);
}

// Counts the lines as displayed, so a paragraph wrapped over 3 lines followed by a short one makes
// 4. The count is capped by FMaxVisibleLines when that is at least 1, and is stored even when
// automatic sizing is off.
void TVWSpellRichEdit::AjusterHauteur(bool ALigneEnPlus)
{
    FMinuterieHauteur->Arreter();
    QAbstractTextDocumentLayout* disposition = document()->documentLayout();
    int32_t n = 0;
    for (QTextBlock bloc = document()->begin(); bloc.isValid(); bloc = bloc.next()) {
        (void)disposition->blockBoundingRect(bloc);   // lays the block out
        const QTextLayout* l = bloc.layout();
        n += (l && l->lineCount() > 0) ? l->lineCount() : 1;
    }
    if (FMaxVisibleLines >= 1) n = std::min(n, FMaxVisibleLines);
    if (ALigneEnPlus && !isReadOnly()) {
        ++n;
        if (FMaxVisibleLines > 0) n = std::min(n, FMaxVisibleLines);
    }
    FNombreLignes = n;
    if (!FAutoSize) return;
    // At least three lines are kept: with lines of 16 pixels, 4 lines and a counter band of 15,
    // the height is 79 plus the border.
    int32_t h = EpaisseurBord() + std::max(3, n) * FHauteurLigne;
    if (FShowCharCount) h += HauteurBande();
    if (!FCaption.isEmpty()) h += HauteurBande();
    FHauteurCalculee = h;
    if (h == height()) return;
    FHauteurEnCours = true;
    // A layout would undo a plain resize at its next pass, so the height is imposed on it as a
    // fixed one.
    if (EstPlaceParLayout(this))
        setFixedHeight(h);
    else
        resize(width(), h);
    FHauteurEnCours = false;
}

// Properties of the frame

void TVWSpellRichEdit::SetCaption(const QString& AValeur)
{
    if (FCaption == AValeur) return;
    FCaption = AValeur;
    AppliquerCadre();
}

void TVWSpellRichEdit::SetMaxVisibleLines(int32_t AValeur)
{
    FMaxVisibleLines = AValeur;
    AppliquerCadre();
    AjusterHauteur(false);
}

void TVWSpellRichEdit::SetShowBorder(bool AValeur)
{
    if (FShowBorder == AValeur) return;
    FShowBorder = AValeur;
    AppliquerCadre();
    AjusterHauteur(false);
}

void TVWSpellRichEdit::SetShowCaption(bool AValeur)
{
    if (FShowCaption == AValeur) return;
    FShowCaption = AValeur;
    AppliquerCadre();
    AjusterHauteur(false);
}

void TVWSpellRichEdit::SetShowCharCount(bool AValeur)
{
    if (FShowCharCount == AValeur) return;
    FShowCharCount = AValeur;
    // The cog depends on the new flag, the margins on the band, and the height grows or shrinks by
    // that band, so all three are refreshed.
    MettreAJourPicto();
    AppliquerCadre();
    AjusterHauteur(false);
}

void TVWSpellRichEdit::SetAutoSize(bool AValeur)
{
    FAutoSize = AValeur;
    if (AValeur) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        AjusterHauteur(false);
        verticalScrollBar()->setValue(0);
    }
}

void TVWSpellRichEdit::SetWantReturns(bool AValeur)
{
    FWantReturns = AValeur;
    // The width of the line-break reminder is measured only while returns are not wanted, so it
    // has to be computed again here.
    CalculerCompteur();
    update();
}

void TVWSpellRichEdit::SetWantTabs(bool AValeur)
{
    FWantTabs = AValeur;
    // Qt either inserts the tab or moves the focus with it, hence the opposite value.
    setTabChangesFocus(!AValeur);
}

void TVWSpellRichEdit::SetMaxLength(int32_t AValeur)
{
    // A negative value becomes 0, meaning no limit. Text already longer than the new limit is
    // kept; the limit acts on later typing and pasting.
    FMaxLength = std::max(0, AValeur);
    CalculerCompteur();
    update();
}

void TVWSpellRichEdit::SetSoftMaxLength(int32_t AValeur)
{
    // This limit refuses no input: it serves the counter, the red position and the cutting done by
    // GetTexteTronque.
    FSoftMaxLength = std::max(0, AValeur);
    CalculerCompteur();
    update();
}

// Events

bool TVWSpellRichEdit::event(QEvent* AEvent)
{
    const bool r = QTextEdit::event(AEvent);
    // The frame is painted here because the paintEvent of a scroll area serves its viewport, while
    // this event concerns the widget around it. It comes after the base class so that nothing
    // covers the bands, and still within the paint event, as a painter on a widget requires.
    if (AEvent->type() == QEvent::Paint) DessinerCadre();
    return r;
}

void TVWSpellRichEdit::resizeEvent(QResizeEvent* AEvent)
{
    QTextEdit::resizeEvent(AEvent);
    AppliquerCadre();
    // A new width can wrap the lines differently, so the height is planned again; a hidden edit is
    // left alone.
    if (isVisible()) PlanifierHauteur();
}

void TVWSpellRichEdit::changeEvent(QEvent* AEvent)
{
    QTextEdit::changeEvent(AEvent);
    // The line height follows the font, since the band test, the tip's position and the automatic
    // height all depend on it.
    if (AEvent->type() == QEvent::FontChange) {
        const QFontMetrics fm(font());
        FHauteurLigne = std::max(fm.height(), fm.lineSpacing());
    } else if (AEvent->type() == QEvent::ReadOnlyChange) {
        AppliquerCouleur();
    }
}
