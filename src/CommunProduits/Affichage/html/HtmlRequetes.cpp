// Questions asked of a laid-out document: which node lies under a point, which link encloses a
// node, where a search's words are (marked with highlight spans), and its plain text.
#include "CommunProduits/Affichage/html/HtmlRequetes.h"

#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "core/text/UtilitairesChaines.h"

#include <algorithm>
#include <array>

namespace {

bool ContientPoint(const std::vector<TRect>& ARects, TPoint APt)
{
    return std::any_of(ARects.begin(), ARects.end(), [APt](const TRect& r) { return r.Contains(APt); });
}

// The latest node of the flat list that passes the test; a node whose test raises is skipped.
template <typename T, typename Test>
bool DernierQui(const std::vector<THtmlContent*>& AListe, T*& AResultat, Test ATest)
{
    AResultat = nullptr;
    for (auto it = AListe.rbegin(); it != AListe.rend(); ++it) {
        try {
            if (ATest(*it)) {
                AResultat = static_cast<T*>(*it);
                return true;
            }
        } catch (const std::exception&) {
        }
    }
    return false;
}

bool EstTexte(const THtmlContent* ANoeud) { return THtmlDocument::TestInLineType(ANoeud, {TypeHtmlInLine::hiText}); }

// Moves the last child of AParent to just after AApres.
void PlacerApres(THtmlContent::TListeNoeuds& AEnfants, const THtmlContent* AApres)
{
    auto dernier = std::move(AEnfants.back());
    AEnfants.pop_back();
    const auto it = std::find_if(AEnfants.begin(), AEnfants.end(), [AApres](const auto& e) { return e.get() == AApres; });
    AEnfants.insert(it == AEnfants.end() ? it : it + 1, std::move(dernier));
}

// How a character folds with one pair of sensitivities: the full rules applied to it alone (made
// into a string, its accents removed, upper-cased).
QString Replier(char32_t ACode, bool ACasse, bool AAccents)
{
    QString morceau = QString::fromUcs4(&ACode, 1);
    if (!AAccents) morceau = SupprimerAccents(morceau);
    if (!ACasse) morceau = std::move(morceau).toUpper();
    return morceau;
}

// The Latin letters with their accents and the signs around them (U+0080 to U+024F), folded
// once for each pair of sensitivities: a French text's accented letters then fold without a
// string made and normalised twice for each.
constexpr char32_t DebutLatin = 0x80, FinLatin = 0x250;
struct TRepliLatin
{
    std::array<char16_t, 3> Car{};
    uint8_t Taille = 0;
};

const TRepliLatin& RepliLatin(char32_t ACode, bool ACasse, bool AAccents)
{
    using TTable = std::array<std::array<TRepliLatin, FinLatin - DebutLatin>, 4>;
    static const TTable table = [] {
        TTable t{};
        for (int32_t sens = 0; sens < 4; ++sens)
            for (char32_t c = DebutLatin; c < FinLatin; ++c) {
                const QString m = Replier(c, sens & 1, sens & 2);
                TRepliLatin& r = t[sens][c - DebutLatin];
                // None folds to more than three; one that would is left to the full rules.
                r.Taille = m.size() <= 3 ? uint8_t(m.size()) : uint8_t(0xFF);
                for (qsizetype k = 0; k < m.size() && k < 3; ++k) r.Car[k] = m[k].unicode();
            }
        return t;
    }();
    return table[(ACasse ? 1 : 0) | (AAccents ? 2 : 0)][ACode - DebutLatin];
}

} // namespace

namespace DetailHtmlRequetes {

TTexteNormalise Normaliser(const QString& ATexte, bool ACasse, bool AAccents)
{
    TTexteNormalise r;
    Normaliser(ATexte, ACasse, AAccents, r);
    return r;
}

void Normaliser(const QString& ATexte, bool ACasse, bool AAccents, TTexteNormalise& r)
{
    r.Texte.resize(0);
    r.Debuts.clear();
    r.Fins.clear();
    r.Texte.reserve(ATexte.size());
    r.Debuts.reserve(ATexte.size());
    r.Fins.reserve(ATexte.size());
    const auto ajouter = [&r](QChar ACar, qsizetype ADebut, qsizetype AFin) {
        r.Texte += ACar;
        r.Debuts.push_back(ADebut);
        r.Fins.push_back(AFin);
    };
    for (qsizetype i = 0; i < ATexte.size();) {
        const qsizetype debut = i;
        char32_t code = ATexte[i].unicode();
        if (ATexte[i].isHighSurrogate() && i + 1 < ATexte.size() && ATexte[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(ATexte[i], ATexte[i + 1]), ++i;
        ++i;
        if (code < 0x80) {
            const QChar c{char16_t(code)};
            ajouter(ACasse ? c : c.toUpper(), debut, i);
            continue;
        }
        if (code < FinLatin) {
            const TRepliLatin& l = RepliLatin(code, ACasse, AAccents);
            if (l.Taille == 0) {
                if (!r.Fins.empty()) r.Fins.back() = i;
                continue;
            }
            if (l.Taille <= 3) {
                for (uint8_t k = 0; k < l.Taille; ++k) ajouter(QChar(l.Car[k]), debut, i);
                continue;
            }
        }
        // Without a canonical decomposition a character has no accent to lose, save a combining
        // accent itself: it is kept or dropped as it stands, with no normalisation (a string
        // made and normalised twice for each character of the text searched). A lone surrogate
        // and a byte order mark keep the string's rules (a replacement character, nothing).
        const bool entier = AAccents || QChar::decompositionTag(code) != QChar::Canonical;
        if (entier && !QChar::isSurrogate(code) && code != 0xFEFF) {
            if (!AAccents && code >= 0x0300 && code <= 0x036F) {
                if (!r.Fins.empty()) r.Fins.back() = i;
                continue;
            }
            if (ACasse) {
                if (QChar::requiresSurrogates(code)) {
                    ajouter(QChar(QChar::highSurrogate(code)), debut, i);
                    ajouter(QChar(QChar::lowSurrogate(code)), debut, i);
                } else {
                    ajouter(QChar(char16_t(code)), debut, i);
                }
                continue;
            }
        }
        const QString morceau = Replier(code, ACasse, entier);
        if (morceau.isEmpty()) {
            // A mark dropped on its own belongs to the character before it.
            if (!r.Fins.empty()) r.Fins.back() = i;
            continue;
        }
        for (const QChar c : morceau) ajouter(c, debut, i);
    }
}

} // namespace DetailHtmlRequetes

// ---- Hit tests ----

bool THtmlDocument::HitTest(int32_t AX, int32_t AY, THtmlContent*& AHtmlContent) const
{
    AHtmlContent = nullptr;
    if (FFlatChildNodes.empty()) return false;
    const TPoint pt{AX, AY};
    using I = TypeHtmlInLine;
    // Fields first, then any inline, then the outer box of a block, each time the latest node:
    // one walk from the end keeps the latest of each kind, and the first field found ends it.
    THtmlContent *zoneTexte = nullptr, *enLigne = nullptr, *bloc = nullptr;
    for (auto it = FFlatChildNodes.rbegin(); it != FFlatChildNodes.rend(); ++it) {
        THtmlContent* n = *it;
        if (n->EstInLine()) {
            const bool dedans = ContientPoint(n->FRects, pt);
            const TypeHtmlInLine t = static_cast<const THtmlInLine*>(n)->InLineType();
            if (dedans && (t == I::hiInput || t == I::hiSelect)) {
                AHtmlContent = n;
                return true;
            }
            if (!zoneTexte && t == I::hiTextArea && !n->FRects.empty() && n->FRects.front().Contains(pt))
                zoneTexte = n;
            if (!enLigne && dedans) enLigne = n;
        } else if (!bloc && n->EstBloc() && !n->FRects.empty() && n->FRects.front().Contains(pt)) {
            bloc = n;
        }
    }
    for (THtmlContent* n : {zoneTexte, enLigne, bloc})
        if (n) {
            AHtmlContent = n;
            return true;
        }
    if (!FRects.empty() && FRects.front().Contains(pt)) {
        AHtmlContent = const_cast<THtmlDocument*>(this);
        return true;
    }
    return false;
}

bool THtmlDocument::HitTestBlock(int32_t AX, int32_t AY, TypeHtmlsBlock ABlockTypes, THtmlBlock*& AHtmlBlock) const
{
    const TPoint pt{AX, AY};
    return DernierQui(FFlatChildNodes, AHtmlBlock,
                      [&](const THtmlContent* n) { return TestBlockType(n, ABlockTypes) && ContientPoint(n->FRects, pt); });
}

bool THtmlDocument::HitTestInline(int32_t AX, int32_t AY, TypeHtmlsInLine AInlineTypes, THtmlInLine*& AHtmlInLine) const
{
    const TPoint pt{AX, AY};
    return DernierQui(FFlatChildNodes, AHtmlInLine,
                      [&](const THtmlContent* n) { return TestInLineType(n, AInlineTypes) && n->GetZoneRect().Contains(pt); });
}

void THtmlDocument::GetContentsAt(TPoint APt, std::vector<THtmlBlock*>& ABlocks, std::vector<THtmlInLine*>& AInlines) const
{
    ABlocks.clear();
    AInlines.clear();
    for (THtmlContent* n : FFlatChildNodes) {
        const bool dedans = n->FRects.empty() ? n->GetZoneRect().Contains(APt) : ContientPoint(n->FRects, APt);
        if (!dedans) continue;
        if (n->EstInLine()) AInlines.push_back(static_cast<THtmlInLine*>(n));
        else ABlocks.push_back(static_cast<THtmlBlock*>(n));
    }
}

THtmlContent* THtmlDocument::GetAHrefParent(THtmlContent* AHC)
{
    for (THtmlContent* n = AHC; n && !n->EstBloc(); n = n->Parent())
        if (TestInLineType(n, {TypeHtmlInLine::hiA})) return n;
    return nullptr;
}

// ---- Search ----

std::vector<THtmlContent*> THtmlDocument::SearchWords(const std::vector<QString>& AWords, TypeSearchSensitives ASearchSensitives)
{
    InvaliderMiseEnPage();
    using DetailHtmlRequetes::Normaliser;
    std::vector<THtmlContent*> resultat;
    PrepareDocument();
    if (FFlatChildNodes.empty()) return resultat;
    // Made like parsed nodes, bound to the document, after parsing has closed the tree.
    const auto nouveau = [](THtmlContent* AParent, TypeHtmlInLine AType) {
        auto n = std::make_unique<THtmlInLine>();
        n->SetParent(AParent);
        n->FInLineType = AType;
        n->FDocument = AParent->FDocument;
        n->FState = TypeBlockState::closed;
        n->AppliquerDefautsBalise();
        return static_cast<THtmlInLine*>(AParent->AttacherEnfant(std::move(n)));
    };
    const bool casse = ASearchSensitives.Contient(TypeSearchSensitive::ssCaseSensitive);
    const bool accents = ASearchSensitives.Contient(TypeSearchSensitive::ssDiacriticsSensitive);
    // Each node is folded into the same room: a search folds every text node once per word.
    DetailHtmlRequetes::TTexteNormalise norme;
    for (const QString& mot : AWords) {
        const QString cherche = Normaliser(mot, casse, accents).Texte;
        if (cherche.isEmpty()) continue;
        // Nodes made by this word's marks are searched by the next words only.
        for (std::size_t k = FFlatChildNodes.size(); k-- > 0;) {
            if (!EstTexte(FFlatChildNodes[k])) continue;
            auto* noeud = static_cast<THtmlInLine*>(FFlatChildNodes[k]);
            try {
                // Folded once: each match moves on in the same folded text, and the node that
                // holds the rest starts at the stored position base.
                const QString stocke = noeud->FClearText;
                Normaliser(stocke, casse, accents, norme);
                qsizetype depart = 0, base = 0;
                while (noeud && base < stocke.size()) {
                    const qsizetype p = norme.Texte.indexOf(cherche, depart);
                    if (p < 0) break;
                    depart = p + cherche.size();
                    // Positions in the folded text back to the stored one.
                    const qsizetype debut = norme.Debuts[std::size_t(p)];
                    const qsizetype fin = norme.Fins[std::size_t(p + cherche.size() - 1)];
                    if (debut < base) continue;   // starts inside a character already marked
                    THtmlContent* parent = noeud->FParent;
                    // The word is cut out of its text, and coloured by a span around it unless
                    // the span would take it deeper than the tree goes (where it would be
                    // drawn no more): there it stays a text of its own, found but not coloured.
                    THtmlInLine* trouve = nullptr;
                    const THtmlContent* place = nullptr;
                    if (parent->Niveau() < ProfondeurMax) {
                        THtmlInLine* span = nouveau(parent, TypeHtmlInLine::hiSpan);
                        span->FInternalUse = true;
                        span->FColors[TypeFontColorStyle::fcsFrame] = clNone;
                        span->FColors[TypeFontColorStyle::fcsBkg] = clHighlight;
                        span->FColors[TypeFontColorStyle::fcsFont] = clHighlightText;
                        PlacerApres(parent->FChildNodes, noeud);
                        trouve = nouveau(span, TypeHtmlInLine::hiText);
                        place = span;
                    } else {
                        trouve = nouveau(parent, TypeHtmlInLine::hiText);
                        PlacerApres(parent->FChildNodes, noeud);
                        place = trouve;
                    }
                    trouve->FClearText = stocke.mid(debut, fin - debut);
                    resultat.push_back(trouve);
                    const QString avant = stocke.mid(base, debut - base), apres = stocke.mid(fin);
                    base = fin;
                    if (!avant.isEmpty()) {
                        noeud->FClearText = avant;
                        if (apres.isEmpty()) break;
                        auto* suite = nouveau(parent, TypeHtmlInLine::hiText);
                        PlacerApres(parent->FChildNodes, place);
                        suite->FClearText = apres;
                        noeud = suite;
                    } else {
                        noeud->FClearText = apres;
                        // The searched node moves after the word.
                        auto& enfants = parent->FChildNodes;
                        const auto it = std::find_if(enfants.begin(), enfants.end(), [noeud](const auto& e) { return e.get() == noeud; });
                        auto garde = std::move(*it);
                        enfants.erase(it);
                        enfants.push_back(std::move(garde));
                        PlacerApres(enfants, place);
                    }
                }
            } catch (const std::exception&) {
            }
        }
    }
    FWordsSelected = !resultat.empty();
    std::reverse(resultat.begin(), resultat.end());
    return resultat;
}

// ---- Plain text ----

QString THtmlDocument::ToPlainText(const QString& ASep)
{
    if (!DocumentReady()) PrepareDocument();
    QString r;
    bool premier = true;
    for (const THtmlContent* n : FFlatChildNodes) {
        if (!EstTexte(n)) continue;
        const QString& t = static_cast<const THtmlInLine*>(n)->FClearText;
        // Only a one-character separator can already be there.
        if (!premier && !(ASep.size() == 1 && (r.endsWith(ASep) || t.startsWith(ASep)))) r += ASep;
        r += t;
        premier = false;
    }
    qsizetype d = 0, f = r.size();
    while (d < f && r[d].unicode() <= 32) ++d;
    while (f > d && r[f - 1].unicode() <= 32) --f;
    return r.mid(d, f - d);
}

QString THtmlDocument::GetNodeText(const THtmlContent* AHC)
{
    QString r;
    if (!AHC) return r;
    const auto parcourir = [&r](const auto& ASoi, const THtmlContent* ANoeud) -> void {
        if (EstTexte(ANoeud)) r += static_cast<const THtmlInLine*>(ANoeud)->FClearText;
        for (const auto& e : ANoeud->ChildNodes()) ASoi(ASoi, e.get());
    };
    parcourir(parcourir, AHC);
    return r;
}
