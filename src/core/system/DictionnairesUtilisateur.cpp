#include "core/system/DictionnairesUtilisateur.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/Directory.h"
#include "core/EcritureAtomique.h"
#include "core/system/LanguesInterface.h"
#include "core/text/Encoding.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <unicode/uloc.h>

VW_RESOURCESTRING(SDictionnaireIlisible, "Impossible de lire le dictionnaire « %s » : %s");
VW_RESOURCESTRING(SDictionnaireTropVolumineux, "le fichier dépasse %d Mio");
VW_RESOURCESTRING(SDictionnaireNonEcrit, "Impossible d'enregistrer le dictionnaire « %s » : %s");

namespace {

// A user's word list is a few thousand words: anything this large is not one.
constexpr int64_t TailleMaxDictionnaireMio = 64;

QString CleMot(const QString& AMot)
{
    return AMot.toCaseFolded();
}

// The ICU locale of a language tag, empty unless the whole tag is well formed.
QByteArray LocaleIcuDeTag(const QString& ATag)
{
    const QString tag = ATag.trimmed();
    if (tag.isEmpty() || tag.size() > ULOC_FULLNAME_CAPACITY) return {};
    for (const QChar c : tag)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'-' && c != u'_') return {};
    const QByteArray octets = tag.toLatin1();
    char locale[ULOC_FULLNAME_CAPACITY + 1] = {};
    int32_t lus = 0;
    UErrorCode e = U_ZERO_ERROR;
    const int32_t n = uloc_forLanguageTag(octets.constData(), locale, ULOC_FULLNAME_CAPACITY, &lus, &e);
    if (U_FAILURE(e) || e == U_STRING_NOT_TERMINATED_WARNING || n <= 0 || lus != octets.size()) return {};
    return QByteArray(locale, n);
}

QString PremiereLettreMajuscule(QString ATexte)
{
    if (!ATexte.isEmpty()) ATexte.replace(0, 1, ATexte.left(1).toUpper());
    return ATexte;
}

// Not a folder name that leaves the user dictionary folder.
bool NomDeSousDossierSur(const QString& ANom)
{
    return !ANom.isEmpty() && ANom != QLatin1String(".") && ANom != QLatin1String("..") &&
           !ANom.contains(u'/') && !ANom.contains(QChar(0));
}

} // namespace

// --- words ---

int32_t TListeMotsDictionnaire::IndexOf(const QString& AMot) const
{
    if (!Contains(AMot)) return -1;
    for (int32_t i = 0; i < Count(); ++i)
        if (FMots.at(i).compare(AMot, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool TListeMotsDictionnaire::Add(const QString& AMot)
{
    return Insert(Count(), AMot);
}

bool TListeMotsDictionnaire::Insert(int32_t AIndex, const QString& AMot)
{
    const QString cle = CleMot(AMot);
    if (FCles.contains(cle)) return false;
    FMots.insert(AIndex, AMot);
    FCles.insert(cle);
    return true;
}

bool TListeMotsDictionnaire::Put(int32_t AIndex, const QString& AMot)
{
    const QString ancienne = CleMot(FMots.at(AIndex));
    const QString cle = CleMot(AMot);
    if (cle != ancienne && FCles.contains(cle)) return false;
    FCles.remove(ancienne);
    FCles.insert(cle);
    FMots[AIndex] = AMot;
    return true;
}

void TListeMotsDictionnaire::Delete(int32_t AIndex)
{
    FCles.remove(CleMot(FMots.at(AIndex)));
    FMots.removeAt(AIndex);
}

void TListeMotsDictionnaire::Clear()
{
    FMots.clear();
    FCles.clear();
}

// --- one file ---

QStringList LignesDictionnaire(const QByteArray& AOctets, TFileDicObj::TypeCodage& ACodage)
{
    using TypeCodage = TFileDicObj::TypeCodage;
    // A U+FEFF after the mark is a character of the first word, not a second mark.
    const auto decoder = [](QStringDecoder::Encoding AEncodage, QByteArrayView AOctets, bool* AErreur) {
        QStringDecoder d(AEncodage, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString r = d(AOctets);
        if (AErreur) *AErreur = d.hasError();
        return r;
    };
    QString texte;
    const QByteArrayView octets(AOctets);
    if (octets.startsWith("\xEF\xBB\xBF")) {
        ACodage = TypeCodage::Utf8AvecMarque;
        texte = decoder(QStringDecoder::Utf8, octets.sliced(3), nullptr);
    } else if (octets.startsWith("\xFF\xFE")) {
        ACodage = TypeCodage::Utf16LE;
        texte = decoder(QStringDecoder::Utf16LE, octets.sliced(2), nullptr);
    } else if (octets.startsWith("\xFE\xFF")) {
        ACodage = TypeCodage::Utf16BE;
        texte = decoder(QStringDecoder::Utf16BE, octets.sliced(2), nullptr);
    } else {
        // Files written by older tools are in the Western code page; they are written back in UTF-8.
        ACodage = TypeCodage::Utf8;
        bool invalide = false;
        texte = decoder(QStringDecoder::Utf8, octets, &invalide);
        if (invalide) texte = TEncoding::ANSI()->GetString(octets);
    }
    QStringList lignes;
    qsizetype debut = 0;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && texte.at(i) != u'\n' && texte.at(i) != u'\r') continue;
        if (i > debut) lignes.append(texte.mid(debut, i - debut));
        if (i + 1 < n && texte.at(i) == u'\r' && texte.at(i + 1) == u'\n') ++i;
        debut = i + 1;
    }
    return lignes;
}

void TFileDicObj::ReloadDic()
{
    if (!QFileInfo(FilePath).isFile()) return;
    QFile fichier(FilePath);
    if (!fichier.open(QIODevice::ReadOnly))
        throw EReadError(Format(LoadResString(SDictionnaireIlisible), FilePath, fichier.errorString()));
    if (fichier.size() > TailleMaxDictionnaireMio * 1024 * 1024)
        throw EReadError(Format(LoadResString(SDictionnaireIlisible), FilePath,
                                Format(LoadResString(SDictionnaireTropVolumineux), TailleMaxDictionnaireMio)));
    const QByteArray octets = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError)
        throw EReadError(Format(LoadResString(SDictionnaireIlisible), FilePath, fichier.errorString()));
    QStringList lignes = LignesDictionnaire(octets, FCodage);
    FileLines.Clear();
    DicFileHeaderLangID.clear();
    if (!lignes.isEmpty() && lignes.first().contains(QLatin1String(MarqueEnteteDictionnaire)))
        DicFileHeaderLangID = lignes.takeFirst();
    for (const QString& ligne : std::as_const(lignes)) FileLines.Add(ligne);
}

void TFileDicObj::SaveDic()
{
    QString texte;
    if (!DicFileHeaderLangID.isEmpty()) texte += DicFileHeaderLangID + u'\n';
    for (const QString& mot : FileLines.Mots()) texte += mot + u'\n';
    QByteArray octets;
    if (!texte.isEmpty()) {
        switch (FCodage) {
        case TypeCodage::Utf16LE:
        case TypeCodage::Utf16BE: {
            const bool le = FCodage == TypeCodage::Utf16LE;
            octets = le ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
            octets.reserve(octets.size() + 2 * texte.size());
            for (const QChar c : std::as_const(texte)) {
                const char bas = char(c.unicode() & 0xFF), haut = char(c.unicode() >> 8);
                octets += le ? bas : haut;
                octets += le ? haut : bas;
            }
            break;
        }
        case TypeCodage::Utf8:
        case TypeCodage::Utf8AvecMarque:
            // A first word that begins with U+FEFF would be read back as a mark: the mark keeps it.
            if (FCodage == TypeCodage::Utf8AvecMarque || texte.startsWith(QChar(0xFEFF))) octets = "\xEF\xBB\xBF";
            octets += texte.toUtf8();
            break;
        }
    }
    QSaveFile fichier(FilePath);
    const bool ecrit = fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
    if (!ecrit || !ValiderFichier(fichier))
        throw EWriteError(Format(LoadResString(SDictionnaireNonEcrit), FilePath, fichier.errorString()));
}

// --- folders and languages ---

QString GetDossierDictionnairesUtilisateur()
{
    QString donnees = qEnvironmentVariable("XDG_DATA_HOME");
    if (donnees.isEmpty() || !donnees.startsWith(u'/')) {
        QString maison = qEnvironmentVariable("HOME");
        if (maison.isEmpty()) maison = QDir::homePath();
        donnees = maison + QLatin1String("/.local/share");
    }
    if (!donnees.endsWith(u'/')) donnees += u'/';
    return donnees + QLatin1String("VelloriaWorks/Spelling/");
}

QString GetLanguePrincipaleInterface()
{
    return GetNomsLanguesInterfaceThread().value(0);
}

QString NomAffichageLangue(const QString& ALangue)
{
    const QByteArray locale = LocaleIcuDeTag(ALangue);
    if (locale.isEmpty()) return {};
    char langue[ULOC_LANG_CAPACITY + 1] = {};
    UErrorCode e = U_ZERO_ERROR;
    const int32_t l = uloc_getLanguage(locale.constData(), langue, ULOC_LANG_CAPACITY, &e);
    if (U_FAILURE(e) || l <= 0 || qstrcmp(langue, "und") == 0) return {};
    const QByteArray affichage = LocaleIcuDeTag(GetLanguePrincipaleInterface());
    UChar nom[256] = {};
    e = U_ZERO_ERROR;
    const int32_t n = uloc_getDisplayLanguage(locale.constData(), affichage.isEmpty() ? nullptr : affichage.constData(),
                                              nom, 255, &e);
    if (U_FAILURE(e) || n <= 0) return {};
    const QString r = QString(reinterpret_cast<const QChar*>(nom), n).trimmed();
    // ICU answers an unknown language with its code.
    if (r.isEmpty() || r.compare(QLatin1String(langue, l), Qt::CaseInsensitive) == 0) return {};
    return PremiereLettreMajuscule(r);
}

bool PreparerDictionnaireUtilisateur(const QString& ALangue, QString& APath)
{
    APath.clear();
    const QString dossier = GetDossierDictionnairesUtilisateur();
    if (!TDirectory::Exists(dossier) || !NomDeSousDossierSur(ALangue)) return false;
    const QString sousDossier = dossier + ALangue + u'/';
    if (!TDirectory::Exists(sousDossier) && !TDirectory::CreateDirectory(sousDossier)) return false;
    APath = sousDossier + QLatin1String(NomFichierDictionnaireUtilisateur);
    if (!QFileInfo::exists(APath)) {
        QFile fichier(APath);
        if (fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly)) fichier.close();
    }
    return QFileInfo(APath).isFile();
}

TListeFileDicObj ListeDictionnairesUtilisateur(uint32_t AOptions)
{
    TListeFileDicObj r;
    const QString dossier = GetDossierDictionnairesUtilisateur();
    if (!TDirectory::Exists(dossier)) return r;
    const QString principale = GetLanguePrincipaleInterface();
    const QFileInfoList entrees = QDir(dossier).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entree : entrees) {
        const QString tag = entree.fileName();
        const QString nom = NomAffichageLangue(tag);
        if (nom.isEmpty()) continue;
        std::unique_ptr<TFileDicObj, FreeObjectDeleter> dic(NewObject<TFileDicObj>());
        dic->FilePath = dossier + tag + u'/' + QLatin1String(NomFichierDictionnaireUtilisateur);
        if (AOptions & LDU_ChargerMots) dic->ReloadDic();
        dic->DictLangName = tag;
        dic->UIName = nom;
        dic->Default = tag.compare(principale, Qt::CaseInsensitive) == 0;
        if ((AOptions & LDU_DefautEnTete) && dic->Default) r.insert(r.begin(), std::move(dic));
        else r.push_back(std::move(dic));
    }
    for (size_t i = 0; i < r.size(); ++i) {
        const QString nom = r[i]->UIName;
        bool partage = false;
        for (size_t j = 0; j < r.size(); ++j) {
            if (j == i || r[j]->UIName != nom) continue;
            r[j]->UIName = Format(QStringLiteral("%s (%s)"), r[j]->UIName, r[j]->DictLangName);
            partage = true;
        }
        if (partage) r[i]->UIName = Format(QStringLiteral("%s (%s)"), r[i]->UIName, r[i]->DictLangName);
    }
    return r;
}
