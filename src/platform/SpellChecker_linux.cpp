#include "platform/SpellChecker.h"

#include <hunspell.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <map>
#include <mutex>

#include <sys/stat.h>

namespace SpellChecking {

namespace {

// A word longer than this is not a word: Hunspell is not asked (its cost grows with the length).
constexpr qsizetype LongueurMotMax = 100;

QStringList DossiersParDefaut()
{
    QStringList r;
    for (const QString& d : qEnvironmentVariable("DICPATH").split(u':', Qt::SkipEmptyParts)) r << d;
    r << QStringLiteral("/usr/share/hunspell");
    return r;
}

// "fr-FR", "FR_fr", "fr" -> the file names tried, most precise first.
QStringList NomsFichiers(const QString& ATag)
{
    QString t = ATag.trimmed();
    t.replace(u'-', u'_');
    const QStringList parties = t.split(u'_', Qt::SkipEmptyParts);
    if (parties.isEmpty() || parties.size() > 2) return {};
    for (const QString& p : parties)
        for (const QChar c : p)
            if (!(c.isLetterOrNumber() && c.unicode() < 128)) return {};
    const QString langue = parties[0].toLower();
    if (parties.size() == 1) return {langue};
    return {langue + u'_' + parties[1].toUpper(), langue};
}

// One dictionary loaded for the whole process, shared by the checkers of its language.
struct TDictionnaire
{
    std::mutex Verrou;
    std::unique_ptr<Hunspell> Moteur;
    bool Utf8 = true;
    QSet<char16_t> CaracteresMots;   // WORDCHARS beyond the letters
    // The user's words loaded from a file, by file, to take them out when the file changes.
    std::map<QString, QSet<QString>> MotsUtilisateur;

    std::string Encoder(QStringView AMot) const
    {
        if (Utf8) return AMot.toUtf8().toStdString();
        return AMot.toLatin1().toStdString();
    }
    QString Decoder(const std::string& AMot) const
    {
        if (Utf8) return QString::fromUtf8(AMot.data(), qsizetype(AMot.size()));
        return QString::fromLatin1(AMot.data(), qsizetype(AMot.size()));
    }
    bool Representable(QStringView AMot) const
    {
        if (Utf8) return true;
        for (const QChar c : AMot)
            if (c.unicode() > 0xFF) return false;
        return true;
    }
};

struct TRegistre
{
    std::mutex Verrou;
    std::map<QString, std::weak_ptr<TDictionnaire>> ParFichier;
};

TRegistre& Registre()
{
    static auto* r = new TRegistre;   // checkers may outlive the statics of other units
    return *r;
}

std::shared_ptr<TDictionnaire> Charger(const QString& AAff, const QString& ADic)
{
    TRegistre& R = Registre();
    std::lock_guard verrou(R.Verrou);
    if (auto d = R.ParFichier[ADic].lock()) return d;
    auto d = std::make_shared<TDictionnaire>();
    d->Moteur = std::make_unique<Hunspell>(QFile::encodeName(AAff).constData(), QFile::encodeName(ADic).constData());
    const QString encodage = QString::fromLatin1(d->Moteur->get_dic_encoding()).toUpper();
    if (encodage == u"UTF-8") {
        d->Utf8 = true;
    } else if (encodage == u"ISO8859-1" || encodage == u"ISO-8859-1") {
        d->Utf8 = false;
    } else {
        return nullptr;   // an encoding this layer does not convert
    }
    for (const w_char& c : d->Moteur->get_wordchars_utf16()) d->CaracteresMots.insert(char16_t((c.h << 8) | c.l));
    R.ParFichier[ADic] = d;
    return d;
}

bool EstApostrophe(char16_t c) { return c == u'\'' || c == u'\u2019' || c == u'\u02BC'; }

// Hunspell's time doubles with each apostrophe of a run (twenty in a row took twenty seconds,
// twenty-four more than a minute): no word holds two in a row, and such a string is not asked.
bool ApostrophesDeSuite(QStringView AMot)
{
    for (qsizetype i = 1; i < AMot.size(); ++i)
        if (EstApostrophe(AMot[i].unicode()) && EstApostrophe(AMot[i - 1].unicode())) return true;
    return false;
}

class THunspellChecker final : public SpellChecker
{
public:
    THunspellChecker(QString ATag, std::shared_ptr<TDictionnaire> ADico, QString AFichierUtilisateur)
        : FTag(std::move(ATag)), FDico(std::move(ADico)), FFichier(std::move(AFichierUtilisateur)),
          FNomCodeFichier(QFile::encodeName(FFichier))
    {
        RelireSiChange();
    }

    QString LanguageTag() const override { return FTag; }

    std::vector<SpellingError> ComprehensiveCheck(QStringView AText) override
    {
        RelireSiChange();
        std::vector<SpellingError> erreurs;
        std::lock_guard verrou(FDico->Verrou);
        QStringView precedent;
        qsizetype finPrecedent = -1;
        const qsizetype n = AText.size();
        qsizetype i = 0;
        while (i < n) {
            if (!EstCaractereMot(AText, i)) {
                ++i;
                continue;
            }
            qsizetype debut = i;
            while (i < n && (EstCaractereMot(AText, i) || (EstApostrophe(AText[i].unicode()) && i + 1 < n && EstLettre(AText, i + 1))))
                i += AText[i].isHighSurrogate() && i + 1 < n ? 2 : 1;
            qsizetype fin = i;
            // Hyphens, dots and apostrophes at the edges are punctuation, not part of the word.
            while (debut < fin && EstBord(AText[debut].unicode())) ++debut;
            while (fin > debut && EstBord(AText[fin - 1].unicode())) --fin;
            if (fin == debut) continue;
            const QStringView mot = AText.mid(debut, fin - debut);
            const bool juste = Accepte(mot);
            if (!juste) {
                erreurs.push_back({debut, fin - debut, CorrectiveAction::GetSuggestions});
            } else if (finPrecedent >= 0 && !precedent.isEmpty() && SeulementBlancs(AText.mid(finPrecedent, debut - finPrecedent))
                       && precedent.compare(mot, Qt::CaseInsensitive) == 0 && !EstNombre(mot)) {
                erreurs.push_back({finPrecedent, fin - finPrecedent, CorrectiveAction::Delete});
            }
            precedent = mot;
            finPrecedent = fin;
        }
        return erreurs;
    }

    QStringList Suggest(const QString& AWord) override
    {
        RelireSiChange();
        QStringList r;
        if (AWord.isEmpty() || AWord.size() > LongueurMotMax || !FDico->Representable(AWord) || ApostrophesDeSuite(AWord))
            return r;
        std::lock_guard verrou(FDico->Verrou);
        for (const std::string& s : FDico->Moteur->suggest(FDico->Encoder(AWord))) r << FDico->Decoder(s);
        return r;
    }

    bool Add(const QString& AWord) override
    {
        const QString mot = AWord.trimmed();
        if (mot.isEmpty() || mot.contains(u'\n') || mot.contains(u'\r')) return false;
        // Accepted at once; the loaded dictionary takes it when the file is read again below.
        FAjoutes.insert(mot);
        if (FFichier.isEmpty()) return false;
        QFile lu(FFichier);
        QByteArray contenu;
        if (lu.exists()) {
            if (!lu.open(QIODevice::ReadOnly)) return false;
            contenu = lu.readAll();
            lu.close();
        }
        QDir().mkpath(QFileInfo(FFichier).absolutePath());
        QSaveFile f(FFichier);
        if (!f.open(QIODevice::WriteOnly)) return false;
        if (!contenu.isEmpty() && !contenu.endsWith('\n')) contenu += '\n';
        contenu += mot.toUtf8() + '\n';
        // flushed first: commit misses a failed last flush and would put a short file in place
        if (f.write(contenu) != contenu.size() || !f.flush() || !f.commit()) return false;
        RelireSiChange();
        return true;
    }

    void Ignore(const QString& AWord) override { FIgnores.insert(AWord); }

private:
    bool EstLettre(QStringView AText, qsizetype i) const
    {
        const QChar c = AText[i];
        if (c.isHighSurrogate() && i + 1 < AText.size()) return QChar::isLetter(QChar::surrogateToUcs4(c, AText[i + 1]));
        return c.isLetter() || c.isMark();
    }
    bool EstCaractereMot(QStringView AText, qsizetype i) const
    {
        return EstLettre(AText, i) || AText[i].isDigit() || FDico->CaracteresMots.contains(AText[i].unicode());
    }
    static bool EstBord(char16_t c) { return c == u'-' || c == u'.' || EstApostrophe(c); }
    static bool SeulementBlancs(QStringView AEntre)
    {
        if (AEntre.isEmpty()) return false;
        for (const QChar c : AEntre)
            if (!c.isSpace()) return false;
        return true;
    }
    static bool EstNombre(QStringView AMot)
    {
        for (const QChar c : AMot)
            if (c.isLetter()) return false;
        return true;
    }

    // Under the dictionary's lock.
    bool Accepte(QStringView AMot)
    {
        if (EstNombre(AMot)) return true;
        const QString mot = AMot.toString();
        if (FIgnores.contains(mot) || FAjoutes.contains(mot)) return true;
        if (AMot.size() > LongueurMotMax || !FDico->Representable(AMot) || ApostrophesDeSuite(AMot)) return false;
        return FDico->Moteur->spell(FDico->Encoder(AMot));
    }

    // The user's file, read when created and again when it changed since: words gone from it
    // leave the loaded dictionary, new ones enter it.
    void RelireSiChange()
    {
        if (FFichier.isEmpty()) return;
        // Asked at every check: the file's own date in nanoseconds, without the local time that a
        // file date converted to a date-time costs each time.
        struct stat etat {};
        const bool existe = ::stat(FNomCodeFichier.constData(), &etat) == 0;
        const qint64 date = existe ? qint64(etat.st_mtim.tv_sec) * 1'000'000'000 + etat.st_mtim.tv_nsec : -1;
        const qint64 taille = existe ? qint64(etat.st_size) : -1;
        if (FLu && date == FDateLue && taille == FTailleLue) return;
        FLu = true;
        FDateLue = date;
        FTailleLue = taille;
        QSet<QString> mots;
        QFile f(FFichier);
        if (f.open(QIODevice::ReadOnly)) {
            // A word list, not a book: 16 MiB at most, asked for no more than the file holds (a
            // read of the bound itself takes a buffer of that size first: most of a check's time).
            const QByteArray octets = f.read(std::clamp<qint64>(f.size(), 0, 16 << 20));
            QString texte;
            if (octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF")) {
                texte = QStringDecoder(QStringConverter::Utf16)(octets);
            } else {
                QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInvalidToNull);
                texte = utf8(octets);
                if (utf8.hasError()) texte = QString::fromLatin1(octets);
            }
            for (QStringView ligne : QStringView(texte).split(u'\n')) {
                const QString mot = ligne.trimmed().toString();
                if (mot.isEmpty() || mot.startsWith(u'#')) continue;
                mots.insert(mot);
            }
        }
        std::lock_guard verrou(FDico->Verrou);
        // Only the words this file put into the engine come out of it: taking out a word of the
        // dictionary itself would forbid it.
        QSet<QString>& charges = FDico->MotsUtilisateur[FFichier];
        for (auto it = charges.begin(); it != charges.end();) {
            if (mots.contains(*it)) {
                ++it;
                continue;
            }
            FDico->Moteur->remove(FDico->Encoder(*it));
            it = charges.erase(it);
        }
        for (const QString& m : mots) {
            if (charges.contains(m) || m.size() > LongueurMotMax || !FDico->Representable(m) || ApostrophesDeSuite(m)) continue;
            const std::string e = FDico->Encoder(m);
            if (FDico->Moteur->spell(e)) continue;
            FDico->Moteur->add(e);
            charges.insert(m);
        }
        FAjoutes = mots;
    }

    QString FTag;
    std::shared_ptr<TDictionnaire> FDico;
    QString FFichier;
    QByteArray FNomCodeFichier;   // FFichier as the system names it
    QSet<QString> FIgnores;
    QSet<QString> FAjoutes;
    bool FLu = false;
    qint64 FDateLue = -1;
    qint64 FTailleLue = -1;
};

class THunspellFactory final : public SpellCheckerFactory
{
public:
    explicit THunspellFactory(FactorySettings AReglages) : FReglages(std::move(AReglages)) {}

    bool IsSupported(const QString& ALanguageTag) override
    {
        QString aff, dic;
        return Trouver(ALanguageTag, aff, dic);
    }

    std::unique_ptr<SpellChecker> CreateSpellChecker(const QString& ALanguageTag) override
    {
        QString aff, dic;
        if (!Trouver(ALanguageTag, aff, dic)) return nullptr;
        std::shared_ptr<TDictionnaire> d = Charger(aff, dic);
        if (!d) return nullptr;
        // A supported tag is letters and digits around one separator: it names a sub-folder and no more.
        const QString tag = ALanguageTag.trimmed();
        QString fichier;
        if (!FReglages.UserFolder.isEmpty()) fichier = QDir(FReglages.UserFolder).filePath(tag + QStringLiteral("/default.dic"));
        return std::make_unique<THunspellChecker>(tag, std::move(d), fichier);
    }

    bool Trouver(const QString& ATag, QString& AAff, QString& ADic) const
    {
        for (const QString& nom : NomsFichiers(ATag))
            for (const QString& dossier : FReglages.DictionaryFolders) {
                const QDir d(dossier);
                const QString aff = d.filePath(nom + QStringLiteral(".aff"));
                const QString dic = d.filePath(nom + QStringLiteral(".dic"));
                if (QFileInfo(aff).isFile() && QFileInfo(dic).isFile()) {
                    AAff = aff;
                    ADic = QFileInfo(dic).canonicalFilePath();
                    return true;
                }
            }
        return false;
    }

private:
    FactorySettings FReglages;
};

} // namespace

std::unique_ptr<SpellCheckerFactory> CreateSpellCheckerFactory(const FactorySettings& ASettings)
{
    FactorySettings r = ASettings;
    if (r.DictionaryFolders.isEmpty()) r.DictionaryFolders = DossiersParDefaut();
    for (const QString& dossier : r.DictionaryFolders)
        if (!QDir(dossier).entryList({QStringLiteral("*.dic")}, QDir::Files).isEmpty())
            return std::make_unique<THunspellFactory>(r);
    return nullptr;
}

} // namespace SpellChecking
