#include "network/ObjetMime.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include <algorithm>

VW_RESOURCESTRING(SEnteteMimeRetourLigne, "Un en-tête de courrier ne peut pas contenir de retour à la ligne.");
VW_RESOURCESTRING(SSectionMimeHorsLimites, "Section MIME %d hors limites.");

namespace {

constexpr int32_t SurcoutMotEncode = 12;        // "=?utf-8?Q?" and "?="
constexpr int32_t LongueurMaxMotEncode = 75;    // RFC 2047
const QByteArray DebutMot = QByteArrayLiteral("=?utf-8?Q?");
const QByteArray FinMot = QByteArrayLiteral("?=");

bool EstBlanc(char C)
{
    return C == ' ' || C == '\t';
}

// Bytes copied as they are in an encoded word; any other is =XX.
bool EstLitteral(uint8_t C)
{
    return C == '!' || C == '*' || C == '+' || C == '-' || C == '/' || (C >= '0' && C <= '9')
           || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

void AjouterEncode(QByteArray& ASortie, uint8_t C)
{
    static const char Hexa[] = "0123456789ABCDEF";
    if (EstLitteral(C)) {
        ASortie += char(C);
    } else {
        ASortie += '=';
        ASortie += Hexa[C >> 4];
        ASortie += Hexa[C & 15];
    }
}

// Folding: cut after the first ";" followed by a blank and not preceded by one.
QStringList Plier(const QString& ALigne)
{
    QStringList lignes;
    QString reste = ALigne;
    for (;;) {
        qsizetype coupe = -1;
        for (qsizetype i = 0; i + 1 < reste.size(); ++i)
            if (reste[i] == u';' && reste[i + 1] == u' ' && (i == 0 || reste[i - 1] != u' ')) {
                coupe = i;
                break;
            }
        if (coupe < 0) break;
        lignes << reste.left(coupe + 1);
        reste = u'\t' + reste.mid(coupe + 2);
    }
    lignes << reste;
    return lignes;
}

QString SansBlancsAuxBouts(const QString& ATexte)
{
    // blanks and control characters, as the content is already encoded for transport
    qsizetype debut = 0, fin = ATexte.size();
    while (debut < fin && ATexte[debut].unicode() <= 32) ++debut;
    while (fin > debut && ATexte[fin - 1].unicode() <= 32) --fin;
    return ATexte.mid(debut, fin - debut);
}

// Gaps: maximal runs of pieces not encoded lying between two encoded pieces.
struct Trou
{
    int32_t Debut = 0, Fin = 0;   // pieces [Debut, Fin)
    int64_t Delta = 0;            // change of length when the gap is encoded, joining two words
    bool Declencheur = false;     // holds a quote: encoding it encodes every quote and parenthesis
};

std::vector<Trou> Trous(const TypeMorceauxEnteteMime& AMorceaux, const std::vector<bool>& AChoix)
{
    std::vector<Trou> trous;
    const int32_t n = int32_t(AMorceaux.size());
    int32_t precedent = -1;   // last encoded piece
    for (int32_t i = 0; i < n; ++i) {
        if (!AChoix[size_t(i)]) continue;
        if (precedent >= 0 && i > precedent + 1) {
            Trou t{precedent + 1, i, -SurcoutMotEncode, false};
            for (int32_t j = t.Debut; j < t.Fin; ++j) {
                const auto& m = AMorceaux[size_t(j)];
                t.Delta += m.TailleValeurEncodee - m.TailleValeur;
                t.Declencheur = t.Declencheur || m.ContientUnGuillemet;
            }
            trous.push_back(t);
        }
        precedent = i;
    }
    return trous;
}

// Among the gaps allowed, the first choice of least length in the order the exhaustive search
// meets them (gaps taken left to right, each followed by its own improvements): every gap that
// shortens, and those that change nothing when they lie before the last one that shortens.
std::vector<bool> MeilleursTrous(const std::vector<Trou>& ATrous, const std::vector<bool>& AAutorises)
{
    std::vector<bool> pris(ATrous.size(), false);
    int64_t dernierNegatif = -1;
    for (size_t i = 0; i < ATrous.size(); ++i)
        if (AAutorises[i] && ATrous[i].Delta < 0) dernierNegatif = int64_t(i);
    for (size_t i = 0; i < ATrous.size(); ++i)
        pris[i] = AAutorises[i] && (ATrous[i].Delta < 0 || (ATrous[i].Delta == 0 && int64_t(i) < dernierNegatif));
    return pris;
}

void Remplir(std::vector<bool>& AChoix, const std::vector<Trou>& ATrous, const std::vector<bool>& APris)
{
    for (size_t i = 0; i < ATrous.size(); ++i)
        if (APris[i])
            for (int32_t j = ATrous[i].Debut; j < ATrous[i].Fin; ++j) AChoix[size_t(j)] = true;
}

void EncoderGuillemetsEtParentheses(const TypeMorceauxEnteteMime& AMorceaux, std::vector<bool>& AChoix)
{
    for (size_t i = 0; i < AMorceaux.size(); ++i)
        if (AMorceaux[i].ContientUnGuillemet || AMorceaux[i].ContientUneParenthese) AChoix[i] = true;
}

constexpr int32_t LongueurMaxLigne = 76;          // of a line holding an encoded word

// The bytes of one encoded run as words of at most 75 characters on lines of at most 76, never
// cutting a UTF-8 sequence. A run follows a blank or starts the line: the line is folded
// before that blank when not even one character fits; successive words of the run go on lines
// of their own (the blank between two words is not text).
void EcrireMotsEncodes(QByteArray& ASortie, const QByteArray& AOctets)
{
    const qsizetype finLigne = ASortie.lastIndexOf("\r\n");
    int32_t ligne = int32_t(finLigne < 0 ? ASortie.size() : ASortie.size() - finLigne - 2);   // before the word
    auto charge = [&] { return std::min(LongueurMaxMotEncode, LongueurMaxLigne - ligne) - SurcoutMotEncode; };
    QByteArray mot;
    QByteArray caractere;
    for (qsizetype i = 0; i < AOctets.size();) {
        // one character: a lead byte and its continuation bytes
        qsizetype j = i + 1;
        while (j < AOctets.size() && (uint8_t(AOctets[j]) & 0xC0) == 0x80 && j - i < 4) ++j;
        caractere.clear();
        for (qsizetype k = i; k < j; ++k) AjouterEncode(caractere, uint8_t(AOctets[k]));
        if (mot.isEmpty() && caractere.size() > charge() && ligne > 1 && EstBlanc(ASortie.back())) {
            ASortie.insert(ASortie.size() - 1, "\r\n");
            ligne = 1;
        }
        if (!mot.isEmpty() && mot.size() + caractere.size() > charge()) {
            ASortie += DebutMot + mot + FinMot + "\r\n ";
            mot.clear();
            ligne = 1;
        }
        mot += caractere;
        i = j;
    }
    ASortie += DebutMot + mot + FinMot;
}

} // namespace

void VerifierValeurEnteteMime(const QString& AValeur)
{
    if (AValeur.contains(u'\r') || AValeur.contains(u'\n')) throw Exception(LoadResString(SEnteteMimeRetourLigne));
}

// --- TObjetMime

TObjetMime::TObjetMime(const QString& ATypeMedia, const QString& ACodage)
{
    AjouterEntete(QStringLiteral("Content-Type: ") + ATypeMedia);
    if (!ACodage.isEmpty()) AjouterEntete(QStringLiteral("Content-Transfer-Encoding: ") + ACodage);
}

TObjetMime::~TObjetMime()
{
    Vider();
}

void TObjetMime::AjouterEntete(const QString& AEntete)
{
    VerifierValeurEnteteMime(AEntete);
    FEntetes << AEntete;
}

TObjetMime* TObjetMime::AjouterSection(const QString& ATypeMedia, const QString& ACodage)
{
    FSections.push_back(std::make_unique<TObjetMime>(ATypeMedia, ACodage));
    return FSections.back().get();
}

TObjetMime* TObjetMime::GetSection(int32_t AIndice) const
{
    if (AIndice < 0 || AIndice >= NombreSections())
        throw Exception(Format(LoadResString(SSectionMimeHorsLimites), AIndice));
    return FSections[size_t(AIndice)].get();
}

void TObjetMime::Vider()
{
    FSections.clear();
}

QString TObjetMime::EnChaine(const QStringList& AEntetesSuplementaires, bool AConteneur) const
{
    if (FSections.size() == 1 && FReduireSiUneSeuleSection)
        return FSections.front()->EnChaine(AEntetesSuplementaires, AConteneur);
    QStringList lignes;
    if (AConteneur) lignes << QStringLiteral("MIME-Version: 1.0");
    lignes << FEntetes << AEntetesSuplementaires;
    QString texte;
    for (const QString& ligne : std::as_const(lignes))
        for (const QString& pliee : Plier(ligne)) {
            texte += TEncodageEnteteMime::EncoderEntete(pliee, false);
            texte += QLatin1String("\r\n");
        }
    if (!FSections.empty()) {
        if (AConteneur) texte += QLatin1String("\r\nThis is a multi-part message in MIME format.\r\n");
        for (const auto& section : FSections) {
            texte += QLatin1String("\r\n--") + FSeparateur + QLatin1String("\r\n");
            texte += section->EnChaine({}, false);
        }
        texte += QLatin1String("\r\n--") + FSeparateur + QLatin1String("--\r\n");
    } else {
        texte += QLatin1String("\r\n") + SansBlancsAuxBouts(FContenu) + QLatin1String("\r\n");
    }
    return texte;
}

QString TObjetMime::EncoderEnBase64(const QByteArray& AContenu)
{
    const QByteArray b64 = AContenu.toBase64();
    QByteArray texte;
    texte.reserve(b64.size() + b64.size() / 76 * 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0) texte += "\r\n";
        texte += b64.mid(i, 76);
    }
    return QString::fromLatin1(texte);
}

// --- TEncodageEnteteMime

TypeMorceauxEnteteMime TEncodageEnteteMime::Decouper(const QByteArray& AUtf8, bool AGuillemetsAparies)
{
    TypeMorceauxEnteteMime morceaux;
    for (qsizetype i = 0; i < AUtf8.size();) {
        const bool blanc = EstBlanc(AUtf8[i]);
        qsizetype j = i;
        while (j < AUtf8.size() && EstBlanc(AUtf8[j]) == blanc) ++j;
        TypeMorceauEnteteMime m;
        m.Valeur = AUtf8.mid(i, j - i);
        for (const char c : std::as_const(m.Valeur)) {
            const uint8_t o = uint8_t(c);
            AjouterEncode(m.ValeurEncodee, o);
            m.ContientUnCaractereEtendu = m.ContientUnCaractereEtendu || o >= 128;
            if (AGuillemetsAparies) {
                m.ContientUnGuillemet = m.ContientUnGuillemet || c == '"';
                m.ContientUneParenthese = m.ContientUneParenthese || c == '(' || c == ')';
            }
        }
        m.TailleValeur = int32_t(m.Valeur.size());
        m.TailleValeurEncodee = int32_t(m.ValeurEncodee.size());
        morceaux.push_back(std::move(m));
        i = j;
    }
    return morceaux;
}

int64_t TEncodageEnteteMime::LongueurChoix(const TypeMorceauxEnteteMime& AMorceaux, const std::vector<bool>& AChoix)
{
    int64_t longueur = 0;
    for (size_t i = 0; i < AMorceaux.size(); ++i) {
        if (!AChoix[i]) {
            longueur += AMorceaux[i].TailleValeur;
            continue;
        }
        if (i == 0 || !AChoix[i - 1]) longueur += SurcoutMotEncode;
        longueur += AMorceaux[i].TailleValeurEncodee;
    }
    return longueur;
}

// The exhaustive search joins encoded words across gaps of plain pieces in every order; the
// length of a choice is a sum over gaps, so the gaps are decided one by one. Paired quotes
// link them: encoding a gap that holds a quote encodes every quote and parenthesis, which
// opens a second family of choices from that larger base.
std::vector<bool> TEncodageEnteteMime::ChoisirMorceauxEncodes(const TypeMorceauxEnteteMime& AMorceaux,
                                                               bool AGuillemetsAparies)
{
    std::vector<bool> choix(AMorceaux.size(), false);
    bool guillemetEncode = false;
    for (size_t i = 0; i < AMorceaux.size(); ++i) {
        choix[i] = AMorceaux[i].ContientUnCaractereEtendu;
        guillemetEncode = guillemetEncode || (choix[i] && AMorceaux[i].ContientUnGuillemet);
    }
    if (AGuillemetsAparies && guillemetEncode) EncoderGuillemetsEtParentheses(AMorceaux, choix);

    const std::vector<Trou> trous = Trous(AMorceaux, choix);
    std::vector<bool> autorises(trous.size(), true);
    bool avecDeclencheur = false;
    if (AGuillemetsAparies && !guillemetEncode)
        for (size_t i = 0; i < trous.size(); ++i)
            if (trous[i].Declencheur) autorises[i] = false, avecDeclencheur = true;

    std::vector<bool> sansFermeture = choix;
    Remplir(sansFermeture, trous, MeilleursTrous(trous, autorises));
    if (!avecDeclencheur) return sansFermeture;

    // Choices where a gap holding a quote was encoded: the base with every quote and
    // parenthesis encoded, at least one of those gaps whole, then the best of its own gaps.
    std::vector<bool> base = choix;
    EncoderGuillemetsEtParentheses(AMorceaux, base);
    const std::vector<Trou> trousBase = Trous(AMorceaux, base);
    std::vector<bool> tous(trousBase.size(), true);
    std::vector<bool> pris = MeilleursTrous(trousBase, tous);
    auto dansTrou = [&](const Trou& ASous, const Trou& ATrou) { return ASous.Debut >= ATrou.Debut && ASous.Fin <= ATrou.Fin; };
    bool contrainteTenue = false;
    int64_t meilleurSurcout = -1;
    size_t meilleurDeclencheur = 0;
    for (size_t t = 0; t < trous.size() && !contrainteTenue; ++t) {
        if (!trous[t].Declencheur) continue;
        int64_t surcout = 0;
        bool manque = false;
        for (size_t s = 0; s < trousBase.size(); ++s)
            if (dansTrou(trousBase[s], trous[t]) && !pris[s]) surcout += trousBase[s].Delta, manque = true;
        if (!manque) contrainteTenue = true;
        if (meilleurSurcout < 0 || surcout < meilleurSurcout) meilleurSurcout = surcout, meilleurDeclencheur = t;
    }
    if (!contrainteTenue)
        for (size_t s = 0; s < trousBase.size(); ++s)
            if (dansTrou(trousBase[s], trous[meilleurDeclencheur])) pris[s] = true;
    Remplir(base, trousBase, pris);
    return LongueurChoix(AMorceaux, base) < LongueurChoix(AMorceaux, sansFermeture) ? base : sansFermeture;
}

QString TEncodageEnteteMime::EncoderEntete(const QString& AEntete, bool AGuillemetsAparies)
{
    VerifierValeurEnteteMime(AEntete);
    if (std::all_of(AEntete.cbegin(), AEntete.cend(), [](QChar C) { return C.unicode() < 128; })) return AEntete;
    const TypeMorceauxEnteteMime morceaux = Decouper(AEntete.toUtf8(), AGuillemetsAparies);
    const std::vector<bool> choix = ChoisirMorceauxEncodes(morceaux, AGuillemetsAparies);
    QByteArray sortie;
    QByteArray run;
    for (size_t i = 0; i < morceaux.size(); ++i) {
        if (choix[i]) {
            run += morceaux[i].Valeur;
            if (i + 1 == morceaux.size() || !choix[i + 1]) {
                EcrireMotsEncodes(sortie, run);
                run.clear();
            }
        } else {
            sortie += morceaux[i].Valeur;
        }
    }
    return QString::fromUtf8(sortie);
}
