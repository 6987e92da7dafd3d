/*
 * Turns HTML text into a tree of nodes and keeps that tree consistent. Parents own their children
 * through unique_ptr, while FFlatChildNodes holds plain pointers to the same nodes, so a change to
 * the tree has to be matched there. PrepareDocument strips comments, applies the length bound,
 * lets TAnalyseur build the tree in one scan, then has ReparerTables move or discard nodes
 * misplaced in tables. AppendDocument parses into a temporary document and takes over its nodes.
 * Setters that affect the layout invalidate it first.
 */
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/HtmlCacheDessin.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/EcritureAtomique.h"
#include "core/text/EntitesSgml.h"
#include "core/text/UtilitairesChaines.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QSet>

#include <functional>
#include <unordered_map>

VW_RESOURCESTRING(SDocumentHtmlNonEcrit, "Impossible d'écrire le fichier \"%s\" : %s");

namespace {

// Divisor that turns milliseconds into a fraction of a day, the unit of FPrepareTime: 864 ms gives
// 0.00001.
constexpr double MsParJourDocument = 24.0 * 60 * 60 * 1000;

// Attributes that mean something without a value.
bool EstAttributBooleen(int32_t AIndice)
{
    // These are positions in HtmlNoms::Attributs, so reordering that table means changing them
    // too.
    return AIndice == 7 || AIndice == 8 || AIndice == 10 || AIndice == 24 || AIndice == 31;
}

// Calls AAction on the node and on every node below it, in document order.
template <typename N, typename F>
void ParcourirSousArbre(N* ANoeud, F&& AAction)
{
    // An explicit stack replaces recursion. Children are pushed last to first so that the first
    // one is popped next. They are read after AAction has run, so the action must not free its
    // node.
    std::vector<N*> aVoir{ANoeud};
    while (!aVoir.empty()) {
        N* n = aVoir.back();
        aVoir.pop_back();
        AAction(n);
        const auto& enfants = n->ChildNodes();
        for (auto it = enfants.rbegin(); it != enfants.rend(); ++it) aVoir.push_back(it->get());
    }
}

bool EstLettre(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    return c.isLetter();
}

// Deletes every "<!" through the next ">", as often as one remains: comments and declarations.
// One pass, watching for a "<!" that a deletion brings together.
bool RetirerCommentaires(QString& ATexte)
{
    if (!ATexte.contains(u"<!"))
        return false;
    const QStringView s(ATexte);
    QString r;
    r.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        // The test looks at the output, not the input, which is how a joined "<!" is seen. In
        // "<<!x>!y>z" the first deletion leaves "<", the next "!" completes a new "<!", that goes
        // through the second ">", and "z" remains.
        r += s[i];
        if (s[i] == u'!' && r.size() >= 2 && r[r.size() - 2] == u'<') {
            const qsizetype fin = s.indexOf(u'>', i + 1);
            // Without a closing ">" nothing is deleted: the "<!" and all that follows are kept as
            // they are.
            if (fin < 0) {
                r += s.mid(i + 1);
                break;
            }
            r.chop(2);
            i = fin + 1;
            continue;
        }
        ++i;
    }
    ATexte = r;
    return true;
}

} // namespace

// The parser's state: the nodes still open, newest last, and how many of each type are open.
class THtmlDocument::TAnalyseur
{
public:
    TAnalyseur(THtmlDocument& ADocument, const QString& ATexte) : FDoc(ADocument), FTexte(ATexte)
    {
        // The open nodes of a text rarely nest deeper: room taken once instead of grown.
        FNoeuds.reserve(32);
        FBlocs.reserve(16);
    }
    void Analyser();

private:
    THtmlContent* NoeudOuvert();
    THtmlBlock* BlocOuvert();
    void Empiler(THtmlContent* ANoeud);
    void Fermer(THtmlContent* ANoeud);
    void TraiterTexte(qsizetype ADebut, qsizetype AFin);
    void Ouvrir(QStringView ANom, qsizetype ADebutAttributs, qsizetype AFinAttributs);
    void FermerBalise(QStringView ANom);
    void DecoderAttributs(THtmlContent* ANoeud, qsizetype ADebut, qsizetype AFin);
    // True once the tree holds as many nodes as allowed: the rest of the text is dropped.
    bool Plein();

    THtmlDocument& FDoc;
    // Set when a bound is reached and not cleared again; Analyser then leaves at its next check,
    // after the text run.
    bool FArret = false;
    // Held by reference: the string must outlive the parser and stay unchanged while it is walked
    // by index.
    const QString& FTexte;
    // Neither stack owns its nodes. Closed nodes may linger in them, since closing does not pop;
    // NoeudOuvert and BlocOuvert drop them once they reach the top.
    std::vector<THtmlContent*> FNoeuds;
    std::vector<THtmlBlock*>   FBlocs;
    // Both counters are indexed by enumerator value, so their sizes must cover every value of
    // TypeHtmlBlock and TypeHtmlInLine.
    std::array<int32_t, 23> FBlocsOuverts{};
    std::array<int32_t, 28> FInLinesOuverts{};
};

// Gives the innermost node still open, or the document itself when none is left, so the caller has
// a parent in either case.
THtmlContent* THtmlDocument::TAnalyseur::NoeudOuvert()
{
    while (!FNoeuds.empty() && FNoeuds.back()->State() == TypeBlockState::closed) FNoeuds.pop_back();
    return FNoeuds.empty() ? static_cast<THtmlContent*>(&FDoc) : FNoeuds.back();
}

THtmlBlock* THtmlDocument::TAnalyseur::BlocOuvert()
{
    while (!FBlocs.empty() && FBlocs.back()->State() == TypeBlockState::closed) FBlocs.pop_back();
    return FBlocs.empty() ? static_cast<THtmlBlock*>(&FDoc) : FBlocs.back();
}

void THtmlDocument::TAnalyseur::Empiler(THtmlContent* ANoeud)
{
    // A node that is already closed on creation enters neither the stacks nor the counters, which
    // keeps the two in step. Ouvrir still decodes its attributes.
    if (!ANoeud || ANoeud->State() != TypeBlockState::opened) return;
    FNoeuds.push_back(ANoeud);
    if (ANoeud->EstBloc()) {
        auto* b = static_cast<THtmlBlock*>(ANoeud);
        FBlocs.push_back(b);
        ++FBlocsOuverts[std::size_t(b->BlockType())];
    } else {
        ++FInLinesOuverts[std::size_t(static_cast<THtmlInLine*>(ANoeud)->InLineType())];
    }
}

// Closes the node and the descendants still open; closed nodes have no open descendants.
void THtmlDocument::TAnalyseur::Fermer(THtmlContent* ANoeud)
{
    // Keeps a second close of the same node from lowering its counter twice.
    if (ANoeud->State() == TypeBlockState::closed) return;
    ANoeud->SetState(TypeBlockState::closed);
    if (ANoeud->EstInLine())
        --FInLinesOuverts[std::size_t(static_cast<THtmlInLine*>(ANoeud)->InLineType())];
    else if (!ANoeud->EstDocument())
        --FBlocsOuverts[std::size_t(static_cast<THtmlBlock*>(ANoeud)->BlockType())];
    for (const auto& e : ANoeud->ChildNodes()) Fermer(e.get());
}

bool THtmlDocument::TAnalyseur::Plein()
{
    // Testing FArret first makes the warning appear once, however many calls follow.
    if (!FArret && int64_t(FDoc.FFlatChildNodes.size()) >= FDoc.FLimites.NoeudsMax) {
        FDoc.MarquerCoupe(QStringLiteral("nœuds"), FDoc.FLimites.NoeudsMax);
        FArret = true;
    }
    return FArret;
}

// Adds one run of text between two tags to the innermost open node. That node decides which white
// space survives, and whether the text becomes a new hiText child or, for an option, the node's
// own text.
void THtmlDocument::TAnalyseur::TraiterTexte(qsizetype ADebut, qsizetype AFin)
{
    if (Plein()) return;
    // A run without a break is measured whole: one past the bound ends the text there.
    const qsizetype motMax = std::max<qsizetype>(1, FDoc.FLimites.MotMax);
    // A run no longer than the bound cannot hold a word that exceeds it, so the character scan is
    // skipped.
    if (AFin - ADebut > motMax) {
        qsizetype run = 0;
        for (qsizetype k = ADebut; k < AFin; ++k) {
            run = DetailHtmlLignesTexte::EstCoupure(FTexte[k]) || FTexte[k].isSpace() ? 0 : run + 1;
            if (run > motMax) {
                FDoc.MarquerCoupe(QStringLiteral("caractères d'un mot"), motMax);
                FArret = true;
                // The character that exceeds the bound is left out: with a bound of 5, "abcdefgh"
                // stops at index 5 and "abcde" is still added.
                AFin = k;
                break;
            }
        }
    }
    THtmlContent* noeud = NoeudOuvert();
    const auto* inLine = noeud->EstInLine() ? static_cast<THtmlInLine*>(noeud) : nullptr;
    const TypeHtmlInLine type = inLine ? inLine->InLineType() : TypeHtmlInLine::hiSpan;
    const QStringView brut = QStringView(FTexte).mid(ADebut, AFin - ADebut);
    // The filters below only drop characters, so the raw length is enough room for the result; the
    // surplus is cut afterwards.
    QString texte(brut.size(), Qt::Uninitialized);
    char16_t* sortie = reinterpret_cast<char16_t*>(texte.data());
    char16_t* const debut = sortie;
    if (inLine && (type == TypeHtmlInLine::hiTextArea || type == TypeHtmlInLine::hiInput)) {
        for (const QChar c : brut)
            if (c != u'\t' && c != u'\n') *sortie++ = c.unicode();
    } else if (inLine && (type == TypeHtmlInLine::hiPre || noeud->FPreStyle)) {
        for (const QChar c : brut)
            if (c != u'\n') *sortie++ = c.unicode();
    } else {
        // White space alone between two tags creates no node. The two branches above do not apply
        // this test.
        if (std::all_of(brut.begin(), brut.end(), [](QChar c) { return c.unicode() <= 32; }))
            return;
        for (const QChar c : brut) {
            const char16_t u = c.unicode();
            if (u == u'\t' || u == u'\n' || u == u'\r') continue;
            // A run of spaces shrinks to its first one, at the start of the text too: "  a  b"
            // becomes " a b".
            if (u == u' ' && sortie != debut && sortie[-1] == u' ') continue;
            *sortie++ = u;
        }
    }
    texte.truncate(sortie - debut);
    if (texte.isEmpty())
        return;
    // Decoding comes after the tag scan and the space filter, so a "<" or a space written as an
    // entity neither opens a tag nor gets merged with its neighbours.
    if (texte.contains(u'&'))
        texte = DecoderEntitesHtmlTolerant(texte);
    if (inLine && type == TypeHtmlInLine::hiOption) {
        // Assigned, not appended: a later run of text inside the same option replaces the earlier
        // one.
        static_cast<THtmlInLine*>(noeud)->FClearText = texte;
        return;
    }
    if (auto* t = static_cast<THtmlInLine*>(noeud->AddInlineChild(TypeHtmlInLine::hiText)))
        t->FClearText = texte;
}

// Creates the node for an opening tag. A name found in neither table creates nothing, and the text
// that follows then goes to the node already open.
void THtmlDocument::TAnalyseur::Ouvrir(QStringView ANom, qsizetype ADebutAttributs, qsizetype AFinAttributs)
{
    if (Plein()) return;
    THtmlContent* cree = nullptr;
    // Block names are looked up first, so a name present in both tables would count as a block.
    if (const int32_t b = ChercherNomMinuscules(HtmlNoms::Blocs, ANom); b >= 0) {
        // A block is added to the innermost open block even if an inline node is open inside it,
        // whereas an inline node goes under the innermost open node of either sort.
        THtmlBlock* parent = BlocOuvert();
        // At the depth cap the tag is dropped. The cap also bounds Fermer, which recurses once per
        // level.
        if (parent->Niveau() >= THtmlDocument::ProfondeurMax) return;
        cree = parent->AddBlockChild(TypeHtmlBlock(b));
    } else if (const int32_t i = ChercherNomMinuscules(HtmlNoms::InLines, ANom); i >= 0) {
        THtmlContent* parent = NoeudOuvert();
        if (parent->Niveau() >= THtmlDocument::ProfondeurMax) return;
        cree = parent->AddInlineChild(TypeHtmlInLine(i));
    }
    if (!cree) return;
    Empiler(cree);
    DecoderAttributs(cree, ADebutAttributs, AFinAttributs);
}

void THtmlDocument::TAnalyseur::FermerBalise(QStringView ANom)
{
    if (const int32_t b = ChercherNomMinuscules(HtmlNoms::Blocs, ANom); b >= 0) {
        // A close tag with nothing open of its kind is ignored.
        if (FBlocsOuverts[std::size_t(b)] <= 0) return;
        // Searched from the newest, so with nested blocks of one type the inner one closes first.
        // Fermer also closes whatever is still open beneath it in the tree.
        for (auto it = FBlocs.rbegin(); it != FBlocs.rend(); ++it)
            if ((*it)->State() == TypeBlockState::opened && (*it)->BlockType() == TypeHtmlBlock(b)) {
                Fermer(*it);
                return;
            }
    } else if (const int32_t i = ChercherNomMinuscules(HtmlNoms::InLines, ANom); i >= 0) {
        if (FInLinesOuverts[std::size_t(i)] <= 0) return;
        // Inline nodes are only in FNoeuds, which also holds blocks, hence the EstInLine test
        // before the cast.
        for (auto it = FNoeuds.rbegin(); it != FNoeuds.rend(); ++it) {
            const auto* n = (*it)->EstInLine() ? static_cast<THtmlInLine*>(*it) : nullptr;
            if (n && n->State() == TypeBlockState::opened && n->InLineType() == TypeHtmlInLine(i)) {
                Fermer(*it);
                return;
            }
        }
    }
}

// Reads the attributes between the tag name and AFin, which lies one past the ">". Where the
// syntax cannot be followed it returns, keeping the attributes already read.
void THtmlDocument::TAnalyseur::DecoderAttributs(THtmlContent* ANoeud, qsizetype ADebut, qsizetype AFin)
{
    const QStringView s(FTexte);
    qsizetype i = ADebut;
    while (i < AFin) {
        while (i < AFin && s[i] == u' ') ++i;
        if (i >= AFin || s[i] == u'>' || s[i] == u'\0') return;
        const qsizetype debutNom = i;
        while (i < AFin && s[i] != u'\0' && s[i] != u' ' && s[i] != u'/' && s[i] != u'=' && s[i] != u'>') ++i;
        // An unknown name gives -1, and its value is stepped over without being decoded.
        const int32_t indice = i > debutNom ? ChercherNomMinuscules(HtmlNoms::Attributs, s.mid(debutNom, i - debutNom)) : -1;
        if (i >= AFin || s[i] == u'\0') return;
        if (s[i] == u'=') {
            // Only values in double quotes are read; anything else after "=" ends the attributes
            // of this tag.
            if (i + 1 >= AFin || s[i + 1] != u'"') return;
            const qsizetype debutValeur = i + 2;
            // The search is limited to the tag: without a closing quote the value ends at AFin
            // instead of running into later text.
            qsizetype finValeur = s.mid(0, AFin).indexOf(u'"', debutValeur);
            if (finValeur < 0) finValeur = AFin;
            if (indice >= 0 && finValeur > debutValeur) {
                // A value that cannot be read loses that attribute only.
                try {
                    ANoeud->DecoderValeurAttribut(indice, s.mid(debutValeur, finValeur - debutValeur));
                } catch (const std::exception&) {
                }
            }
            i = finValeur + 1;
            continue;
        }
        // A name counts as having no value when a space, ">" or "/>" follows it directly. It then
        // has an effect only if its index is in EstAttributBooleen.
        const bool sansValeur = s[i] == u' ' || s[i] == u'>' || (s[i] == u'/' && i + 1 < AFin && s[i + 1] == u'>');
        if (sansValeur && indice >= 0 && EstAttributBooleen(indice)) {
            try {
                ANoeud->DecoderAttribut(QStringView(), indice, QStringView());
            } catch (const std::exception&) {
            }
        }
        if (s[i] == u'>') return;
        ++i;
    }
}

// Alternates between a run of text and a tag: the text before each tag is handed over first, so
// that it lands in the node open at that point, then the tag opens or closes nodes.
void THtmlDocument::TAnalyseur::Analyser()
{
    const QStringView s(FTexte);
    const qsizetype n = s.size();
    qsizetype pos = 0, debutTexte = 0;
    for (;;) {
        qsizetype lt = pos;
        for (;;) {
            lt = s.indexOf(u'<', lt);
            // A "<" opens a tag only before "/" or a letter; in "a < b" it stays part of the text.
            if (lt < 0 || (lt + 1 < n && (s[lt + 1] == u'/' || EstLettre(s[lt + 1])))) break;
            ++lt;
        }
        // With no further tag, the last run extends to the end of the text.
        const qsizetype finTexte = lt < 0 ? n : lt;
        if (finTexte > debutTexte) {
            // An exception here loses this run only; the tag after it is still handled.
            try {
                TraiterTexte(debutTexte, finTexte);
            } catch (const std::exception&) {
            }
        }
        if (lt < 0 || FArret) return;
        const bool fermante = s[lt + 1] == u'/';
        const qsizetype debutNom = lt + (fermante ? 2 : 1);
        // A "/" ends the name of an opening tag, so "<br/>" gives "br".
        qsizetype finNom = debutNom;
        while (finNom < n && s[finNom] != u' ' && s[finNom] != u'>' && (fermante || s[finNom] != u'/')) ++finNom;
        const qsizetype gt = finNom < n ? s.indexOf(u'>', finNom) : -1;
        if (gt < 0) return;   // an unfinished tag ends the text
        try {
            if (fermante)
                FermerBalise(s.mid(debutNom, finNom - debutNom));
            else
                Ouvrir(s.mid(debutNom, finNom - debutNom), finNom, gt + 1);
        } catch (const std::exception&) {
            // a tag that cannot be placed is left out
        }
        pos = debutTexte = gt + 1;
    }
}

// ---- THtmlDocument ---------------------------------------------------------------------------

THtmlDocument::THtmlDocument()
{
    FGenre = TypeGenreNoeud::gnDocument;
    // The document is the root of its own tree, so it answers for FDocument just as its nodes do.
    FDocument = this;
    FEntitesHtml = TEntitesHtmlParDefaut::GetEntitesHtml();
    FJeuCouleur = PremierJeuCouleurs();
    Reset();
}

THtmlDocument::~THtmlDocument()
{
    // Called first, while the nodes still exist for the handler.
    if (OnDestroy) OnDestroy(this);
    // The plain pointers go before the nodes they point to are freed with FChildNodes.
    FFlatChildNodes.clear();
    FPageIndex = 0;
    FPagesHeights.clear();
    FChildNodes.clear();
}

// Empties the document and restores the default font and colours. The zoom, the bounds and the
// registered node objects are not reset here.
void THtmlDocument::Reset()
{
    InvaliderMiseEnPage();
    FDessinGarde.reset();
    FChampsGardes.clear();
    FMesureGardee.reset();
    FPrepareTime = 0;
    FDrawingTime = 0;
    FLoaded = false;
    FTxtOverflowAttribute = TypeTxtOverflowAttr::toaEllipsis;
    FWhiteSpace = TypeWhiteSpace::whsNormal;
    SetDefaultFont(QStringLiteral("Arial"), 8, {});
    FHTMLString.clear();
    FColors[TypeFontColorStyle::fcsFont] = clWindowText;
    FPagesHeights.clear();
    FPageIndex = 0;
    FFlatChildNodes.clear();
    FChildNodes.clear();
    FVClEnabled = true;
    FOverrideFtClr = 0;
}

void THtmlDocument::SetHTMLString(const QString& AHTML)
{
    // Must come before the assignment, as it clears FHTMLString. It also puts the font back to its
    // default, so a font chosen earlier has to be set again. Nothing is parsed until
    // PrepareDocument.
    Reset();
    FHTMLString = AHTML;
}

// A viewer sets its font, colours and zoom again at each reload: the same values keep the layout.
void THtmlDocument::SetDefaultFont(const QString& AFontName, int32_t AFontSize, TFontStyles AFontStyles)
{
    if (FftName == AFontName && FftSize == AFontSize && FftStyles == AFontStyles) return;
    InvaliderMiseEnPage();
    FftName = AFontName;
    FftSize = AFontSize;
    FftStyles = AFontStyles;
}

void THtmlDocument::SetZoomFactor(float AValeur)
{
    // A factor out of range is ignored and the previous one stays.
    if (AValeur < 0.25f || AValeur > 8.0f) return;
    // Factors less than 0.1 from a whole number snap to it: 1.95 becomes 2, while 1.5 is kept. The
    // lower bound of 0.25 rules out snapping to 0.
    const float entier = std::round(AValeur);
    Changer(FZoomFactor, std::abs(AValeur - entier) < 0.1f ? entier : AValeur);
}

void THtmlDocument::SetCouleursAuto(bool AValeur)
{
    InvaliderMiseEnPage();
    FCouleursAuto = AValeur;
    // Changing this setting also empties the document: its text has to be set and prepared again.
    Reset();
}

void THtmlDocument::UpdateFontRatio()
{
    // Ratio to 96 pixels per inch: a canvas at 144 gives 1.5. Without a canvas resolution the
    // current one is used.
    FCnvsFontRatio = double(FPPICanvas > 0 ? FPPICanvas : GetPPICourant()) / 96.0;
}

TColor THtmlDocument::WindowColor() const { return FCouleursAuto ? CouleurBlancheOuNoire() : clWhite; }

TColor THtmlDocument::DisabledTextColor() const { return FCouleursAuto ? CouleurTexte(false) : clGrayText; }

// Returns the key under which ObjetNoeud finds the object, in upper-case hexadecimal: 26 gives
// "1A". An object already registered gets its existing key back.
QString THtmlDocument::EnregistrerObjetNoeud(TObject* AObjet)
{
    InvaliderMiseEnPage();
    for (auto it = FObjetsNoeuds.constBegin(); it != FObjetsNoeuds.constEnd(); ++it)
        if (it.value() == AObjet) return QString::number(it.key(), 16).toUpper();
    // The counter only goes up, so a key left in a text after its object was removed is not given
    // to another object.
    const quint64 cle = FCleObjetSuivante++;
    FObjetsNoeuds.insert(cle, AObjet);
    return QString::number(cle, 16).toUpper();
}

void THtmlDocument::RetirerObjetNoeud(TObject* AObjet)
{
    InvaliderMiseEnPage();
    for (auto it = FObjetsNoeuds.begin(); it != FObjetsNoeuds.end();)
        it = it.value() == AObjet ? FObjetsNoeuds.erase(it) : std::next(it);
    // The nodes hold the object directly too, so removing the key alone would leave them pointing
    // at it.
    for (THtmlContent* n : FFlatChildNodes)
        if (n->FNodeData == AObjet) n->FNodeData = nullptr;
}

TObject* THtmlDocument::ObjetNoeud(QStringView ACle) const
{
    bool ok = false;
    const quint64 cle = ACle.toULongLong(&ok, 16);
    // A key that is not hexadecimal and a key that is not registered both give nullptr.
    return ok ? FObjetsNoeuds.value(cle, nullptr) : nullptr;
}

// Rebuilds the tree from FHTMLString and can be called again on the same text. Returns false when
// the text is empty or yields no node.
bool THtmlDocument::PrepareDocument()
{
    InvaliderMiseEnPage();
    FPrepareTime = 0;
    FDrawingTime = 0;
    FFlatChildNodes.clear();
    FChildNodes.clear();
    FWordsSelected = false;
    UpdateFontRatio();
    if (FHTMLString.isEmpty())
        return false;
    if (OnBackgroundReady)
        FColors[TypeFontColorStyle::fcsBkg] = clNone;
    QElapsedTimer chrono;
    chrono.start();
    FDocument = this;
    FTronque = false;
    // Done before the length check, so comments do not count towards the bound. FHTMLString itself
    // changes: SaveToFile later writes the text without comments and cut to length.
    RetirerCommentaires(FHTMLString);
    if (FHTMLString.size() > FLimites.LongueurMax) {
        MarquerCoupe(QStringLiteral("caractères"), FLimites.LongueurMax);
        FHTMLString.truncate(std::max<qsizetype>(0, FLimites.LongueurMax));
    }
    FState = TypeBlockState::opened;
    TAnalyseur(*this, FHTMLString).Analyser();
    // Needs the finished tree: it judges each node by its parent and reads the complete flat list.
    ReparerTables();
    FState = TypeBlockState::closed;
    FPrepareTime = double(chrono.nsecsElapsed()) / 1e6 / MsParJourDocument;
    return !FFlatChildNodes.empty();
}

void THtmlDocument::MarquerCoupe(const QString& ABorne, int64_t AValeur)
{
    // Stays set until the next PrepareDocument, so callers can tell that the tree lacks the end of
    // the text.
    FTronque = true;
    qWarning().noquote() << QStringLiteral("Document HTML coupé : plus de %1 %2, la suite est ignorée.")
                                .arg(AValeur)
                                .arg(ABorne);
}

void THtmlDocument::RetirerDeListePlate(THtmlContent* ANoeud)
{
    const auto it = std::find(FFlatChildNodes.begin(), FFlatChildNodes.end(), ANoeud);
    if (it != FFlatChildNodes.end()) FFlatChildNodes.erase(it);
}

// Must run while the nodes are alive, since it walks the tree. Gathering the subtree in a set
// first lets the flat list be filtered in one pass.
void THtmlDocument::RetirerSousArbreDeListePlate(THtmlContent* ANoeud)
{
    QSet<const THtmlContent*> sousArbre;
    ParcourirSousArbre(static_cast<const THtmlContent*>(ANoeud), [&](const THtmlContent* n) { sousArbre.insert(n); });
    std::erase_if(FFlatChildNodes, [&](const THtmlContent* n) { return sousArbre.contains(n); });
}

// Moves one node out to just before an enclosing table. Returns false when nothing was moved, and
// in the case without a suitable table the node is destroyed as well.
bool THtmlDocument::EjectTableNode(THtmlContent* AHC)
{
    InvaliderMiseEnPage();
    THtmlContent* parent = AHC ? AHC->FParent : nullptr;
    if (!parent) return false;
    auto& freres = parent->FChildNodes;
    const auto place = std::find_if(freres.begin(), freres.end(), [AHC](const auto& p) { return p.get() == AHC; });
    if (place == freres.end()) return false;
    // Ownership is taken before the erase, which would otherwise free the node.
    std::unique_ptr<THtmlContent> noeud = std::move(*place);
    freres.erase(place);
    RetirerDeListePlate(AHC);

    THtmlContent* table = parent->FParent;
    while (table && !TestBlockType(table, {TypeHtmlBlock::hbTable})) table = table->FParent;
    if (!table || !table->FParent) {
        // The node and its descendants are freed when "noeud" goes out of scope, so their plain
        // pointers must go first.
        RetirerSousArbreDeListePlate(AHC);
        return false;
    }
    THtmlContent* nouveauParent = table->FParent;
    auto& enfants = nouveauParent->FChildNodes;
    const auto avant = std::find_if(enfants.begin(), enfants.end(), [table](const auto& p) { return p.get() == table; });
    enfants.insert(avant, std::move(noeud));
    const auto avantPlat = std::find(FFlatChildNodes.begin(), FFlatChildNodes.end(), table);
    FFlatChildNodes.insert(avantPlat, AHC);
    AHC->SetParent(nouveauParent);
    return true;
}

// The same decisions as ejecting each misplaced node in turn, taken in one pass: parents are
// decided before their descendants, so each decision only needs the parent pointers, and the
// child lists are rebuilt once at the end. Outside text with many misplaced nodes stays linear.
void THtmlDocument::ReparerTables()
{
    using H = TypeHtmlBlock;
    QSet<const THtmlContent*> morts;
    QSet<THtmlContent*> parentsTouches;
    QHash<const THtmlContent*, std::vector<THtmlContent*>> avant;   // moved nodes, by the table they precede
    QSet<const THtmlContent*> ejectes;
    // Only the parents change in this pass: the flat list is read as it stands.
    for (THtmlContent* n : FFlatChildNodes) {
        // Descendants of a discarded node go with it and need no decision of their own.
        if (morts.contains(n)) continue;
        THtmlContent* p = n->FParent;
        // A table accepts only rows and captions as direct children, and a row only hbTd and hbTh
        // cells.
        const bool malPlace = (TestBlockType(p, {H::hbTable}) && !TestBlockType(n, {H::hbTr, H::hbCaption})) ||
                              (TestBlockType(p, {H::hbTr}) && !TestBlockType(n, {H::hbTd, H::hbTh}));
        if (!malPlace) continue;
        ejectes.insert(n);
        parentsTouches.insert(p);
        // The search starts above p, so even when p is a table the node is placed before a table
        // further out, or discarded if there is none.
        THtmlContent* table = p->FParent;
        while (table && !TestBlockType(table, {H::hbTable})) table = table->FParent;
        if (!table || !table->FParent) {
            ParcourirSousArbre(static_cast<const THtmlContent*>(n), [&](const THtmlContent* m) { morts.insert(m); });
            continue;
        }
        avant[table].push_back(n);
        // Set at once, because later nodes climb through these pointers and must see the new
        // position. The child lists still show the old one until the next step.
        n->SetParent(table->FParent);
    }
    if (ejectes.isEmpty()) return;

    // Take the ejected nodes out of their former parents; the discarded ones are freed there.
    std::unordered_map<const THtmlContent*, std::unique_ptr<THtmlContent>> libres;
    for (THtmlContent* p : std::as_const(parentsTouches)) {
        // A discarded parent is left untouched: its children are freed with it.
        if (morts.contains(p)) continue;
        TListeNoeuds gardes;
        for (auto& e : p->FChildNodes) {
            // A discarded node matches neither branch, so it stays in the old list and is freed
            // when that list is replaced below.
            if (!ejectes.contains(e.get())) gardes.push_back(std::move(e));
            else if (!morts.contains(e.get())) libres.emplace(e.get(), std::move(e));
        }
        p->FChildNodes = std::move(gardes);
    }
    // Put each moved node before its table, a moved table bringing along those moved before it.
    std::function<void(TListeNoeuds&, std::unique_ptr<THtmlContent>)> placer =
        [&](TListeNoeuds& AListe, std::unique_ptr<THtmlContent> ANoeud) {
            const auto it = avant.constFind(ANoeud.get());
            // If x precedes table B and B precedes table A, the result is x, B, A.
            if (it != avant.constEnd())
                for (THtmlContent* m : *it) placer(AListe, std::move(libres[m]));
            AListe.push_back(std::move(ANoeud));
        };
    QSet<THtmlContent*> parentsFinaux;
    // A table that was itself moved is reached by the recursion through its outer table, so only
    // tables still in place name a list to rebuild.
    for (auto it = avant.constBegin(); it != avant.constEnd(); ++it)
        if (!ejectes.contains(it.key())) parentsFinaux.insert(it.key()->FParent);
    for (THtmlContent* p : std::as_const(parentsFinaux)) {
        TListeNoeuds liste;
        for (auto& e : p->FChildNodes) placer(liste, std::move(e));
        p->FChildNodes = std::move(liste);
    }
    // Needed even though the tree is now right: the flat list still has pointers to the freed
    // nodes and must not be read before this.
    ReconstruireListePlate();
}

// The flat list in document order, after nodes moved in the tree.
void THtmlDocument::ReconstruireListePlate()
{
    FFlatChildNodes.clear();
    ParcourirSousArbre(static_cast<THtmlContent*>(this), [this](THtmlContent* n) {
        // The walk starts at the document, which is not part of its own list.
        if (n != this) FFlatChildNodes.push_back(n);
    });
}

bool THtmlDocument::AppendDocument(const QString& AHTML)
{
    InvaliderMiseEnPage();
    // With no nodes yet, the text becomes the whole document, which resets the font and colours
    // too.
    if (FFlatChildNodes.empty()) {
        SetHTMLString(AHTML);
        return PrepareDocument();
    }
    THtmlDocument temporaire;
    temporaire.OnDecodeClass = OnDecodeClass;
    temporaire.FUrlType = FUrlType;
    temporaire.FPPICanvas = FPPICanvas;
    temporaire.FDrawOptions = FDrawOptions;
    // Lets ObjetNoeud on the temporary document find the same objects while the new text is
    // parsed.
    temporaire.FObjetsNoeuds = FObjetsNoeuds;
    temporaire.SetHTMLString(AHTML);
    // The bounds hold for the whole tree.
    temporaire.FLimites = FLimites;
    // Only the remaining allowance is passed on: with a bound of 1000 and 400 nodes present, the
    // new text may add 600.
    temporaire.FLimites.NoeudsMax = std::max<int64_t>(0, FLimites.NoeudsMax - int64_t(FFlatChildNodes.size()));
    temporaire.FLimites.LongueurMax = std::max<qsizetype>(0, FLimites.LongueurMax - FHTMLString.size());
    const bool r = temporaire.PrepareDocument();
    FTronque = FTronque || temporaire.FTronque;
    if (r) {
        // Every node is redirected, not just the top ones, since each keeps its own FDocument and
        // the temporary document ends with this call.
        for (THtmlContent* n : temporaire.FFlatChildNodes) {
            n->FDocument = this;
            n->InitDrawFunc();
        }
        for (auto& n : temporaire.FChildNodes) {
            n->SetParent(this);
            FChildNodes.push_back(std::move(n));
        }
        // Only emptied pointers are left in this list after the moves.
        temporaire.FChildNodes.clear();
        FFlatChildNodes.insert(FFlatChildNodes.end(), temporaire.FFlatChildNodes.begin(),
                               temporaire.FFlatChildNodes.end());
        temporaire.FFlatChildNodes.clear();
        // Keeps the text in line with the tree, for SaveToFile and for the length allowance of the
        // next append.
        FHTMLString += temporaire.FHTMLString;
        FPrepareTime += temporaire.FPrepareTime;
    }
    return r;
}

// Writes UTF-8 with CRLF line ends. QSaveFile replaces the target only on commit, so a failed
// write leaves an existing file as it was.
void THtmlDocument::SaveToFile(const QString& AFileName) const
{
    QString texte = AjusterFinsDeLigne(FHTMLString, TTextLineBreakStyle::tlbsCRLF);
    // A text that is not empty gets a final line end; an empty one gives an empty file.
    if (!texte.isEmpty() && !texte.endsWith(QStringLiteral("\r\n")))
        texte += QStringLiteral("\r\n");
    const QByteArray octets = texte.toUtf8();
    QSaveFile fichier(AFileName);
    // A partial write counts as a failure, and the file is not validated after one.
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() || !ValiderFichier(fichier))
        throw EWriteError(Format(LoadResString(SDocumentHtmlNonEcrit), AFileName, fichier.errorString()));
}

TColor THtmlDocument::DisabledFrameColor() const { return CouleurGrise(); }

TColor THtmlDocument::AutoColor(TColor ACouleur, bool ASelectionne) const
{
    if (!FCouleursAuto) return ACouleur;
    // Tested before the selection, so red, green and blue text keeps its hue when selected; the
    // other colours then become clHighlightText.
    switch (ACouleur) {
    case TColor(0x0000FF): return CouleurRouge(ASelectionne);
    case TColor(0x008000): return CouleurVerte(ASelectionne);
    case TColor(0xFF0000): return CouleurBleue(ASelectionne);
    default: break;
    }
    if (ASelectionne) return clHighlightText;
    if (ACouleur == clBlack || ACouleur == clNone || ACouleur == clWindowText) return CouleurTexte(true);
    if (ACouleur == TColor(0xD25214)) return CouleurLien();
    if (ACouleur == clGrayText) return CouleurGrise();
    // Colours with no automatic counterpart pass through unchanged.
    return ACouleur;
}

int32_t THtmlDocument::LineSpacingPx() const
{
    switch (FLineSpacing) {
    case TypeLineSpacing::lsTiny: return RealDPISize(3);
    case TypeLineSpacing::lsNormal: return RealDPISize(6);
    case TypeLineSpacing::lsLarge: return RealDPISize(12);
    case TypeLineSpacing::lsMemo: return 0;
    }
    // Reached only with a value outside the enumerators.
    return 0;
}

int32_t THtmlDocument::GetBorderPenWidth() const { return RealDPISize(std::max(1, LineSpacingPx())); }
