#include "platform/KeyValueStore.h"
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// File layout, UTF-8, one entry a line:
//   VWKV 1
//   K =<key path>
//   V <type> =<value name> =<hex data>
// Texts are percent-escaped (bytes outside '!'..'~', '%' and '=') after a leading '='.

namespace {

constexpr char Entete[] = "VWKV 1";
constexpr qint64 TailleMaxFichier = 64 * 1024 * 1024;

QByteArray Echapper(const QString& ATexte)
{
    QByteArray r("=");
    for (const char c : ATexte.toUtf8()) {
        const auto b = uint8_t(c);
        if (b > 0x20 && b < 0x7F && c != '%' && c != '=')
            r += c;
        else
            r += '%' + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
    }
    return r;
}

bool Desechapper(const QByteArray& AChamp, QString& ATexte)
{
    if (!AChamp.startsWith('=')) return false;
    QByteArray r;
    for (qsizetype i = 1; i < AChamp.size(); ++i) {
        if (AChamp[i] != '%') {
            r += AChamp[i];
            continue;
        }
        if (i + 2 >= AChamp.size()) return false;
        bool ok = false;
        const int b = AChamp.mid(i + 1, 2).toInt(&ok, 16);
        if (!ok || !std::isxdigit(uint8_t(AChamp[i + 1])) || !std::isxdigit(uint8_t(AChamp[i + 2]))) return false;
        r += char(b);
        i += 2;
    }
    ATexte = QString::fromUtf8(r);
    return true;
}

QString Normaliser(const QString& AKey)
{
    QString k = AKey;
    while (k.startsWith(u'\\')) k.remove(0, 1);
    while (k.endsWith(u'\\')) k.chop(1);
    return k;
}

bool Egaux(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

KeyValueStore::Key* Trouver(QList<KeyValueStore::Key>& AKeys, const QString& APath)
{
    for (auto& k : AKeys)
        if (Egaux(k.Path, APath)) return &k;
    return nullptr;
}

// Holds the exclusive lock of the store's lock file while it lives.
class Verrou
{
public:
    explicit Verrou(const QString& AFichier)
    {
        FFd = open(QFile::encodeName(AFichier + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (FFd < 0) {
            FErreur = SetLastErrorFromErrno();
            return;
        }
        while (flock(FFd, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            FErreur = SetLastErrorFromErrno();
            return;
        }
    }
    ~Verrou()
    {
        if (FFd >= 0) close(FFd);   // closing releases the lock
    }
    uint32_t Erreur() const { return FErreur; }

private:
    int      FFd = -1;
    uint32_t FErreur = 0;
};

uint32_t CreerDossiers(const QString& ADossier)
{
    const QByteArray chemin = QFile::encodeName(ADossier);
    for (qsizetype i = 1; i <= chemin.size(); ++i) {
        if (i < chemin.size() && chemin[i] != '/') continue;
        const QByteArray partie = chemin.left(i);
        if (mkdir(partie.constData(), 0755) != 0 && errno != EEXIST) return ErreurWindowsDepuisErrno(errno);
    }
    return 0;
}

} // namespace

KeyValueStore::KeyValueStore(QString AFilePath) : FFilePath(std::move(AFilePath)) {}

QByteArray KeyValueStore::Serialize(const QList<Key>& AKeys)
{
    QByteArray r(Entete);
    r += '\n';
    for (const Key& k : AKeys) {
        r += "K " + Echapper(k.Path) + '\n';
        for (const Value& v : k.Values)
            r += "V " + QByteArray::number(v.Type) + ' ' + Echapper(v.Name) + " =" + v.Data.toHex() + '\n';
    }
    return r;
}

bool KeyValueStore::Parse(const QByteArray& AText, QList<Key>& AKeys)
{
    AKeys.clear();
    const QList<QByteArray> lignes = AText.split('\n');
    if (lignes.isEmpty() || lignes[0] != Entete) return false;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QByteArray& l = lignes[i];
        if (l.isEmpty()) continue;
        const QList<QByteArray> champs = l.split(' ');
        if (champs[0] == "K" && champs.size() == 2) {
            Key k;
            if (!Desechapper(champs[1], k.Path)) return false;
            AKeys.append(k);
        } else if (champs[0] == "V" && champs.size() == 4 && !AKeys.isEmpty()) {
            Value v;
            bool ok = false;
            v.Type = champs[1].toUInt(&ok);
            if (!ok || !Desechapper(champs[2], v.Name) || !champs[3].startsWith('=')) return false;
            const QByteArray hexa = champs[3].mid(1);
            if (hexa.size() % 2 != 0) return false;
            for (const char c : hexa)
                if (!std::isxdigit(uint8_t(c))) return false;
            v.Data = QByteArray::fromHex(hexa);
            AKeys.last().Values.append(v);
        } else {
            return false;
        }
    }
    return true;
}

uint32_t KeyValueStore::Load(QList<Key>& AKeys) const
{
    AKeys.clear();
    const int fd = open(QFile::encodeName(FFilePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : ErreurWindowsDepuisErrno(errno);
    QByteArray texte;
    char tampon[65536];
    for (;;) {
        const ssize_t n = read(fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const uint32_t e = ErreurWindowsDepuisErrno(errno);
            close(fd);
            return e;
        }
        if (n == 0) break;
        if (texte.size() + n > TailleMaxFichier) {
            close(fd);
            return WinErr::ERROR_INVALID_DATA;
        }
        texte.append(tampon, n);
    }
    close(fd);
    return Parse(texte, AKeys) ? 0 : WinErr::ERROR_INVALID_DATA;
}

uint32_t KeyValueStore::OpenKey(const QString& AKey) const
{
    QList<Key> cles;
    if (const uint32_t e = Load(cles)) return e;
    return Trouver(cles, Normaliser(AKey)) ? 0 : WinErr::ERROR_FILE_NOT_FOUND;
}

uint32_t KeyValueStore::QueryValue(const QString& AKey, const QString& AName, uint32_t& AType, QByteArray& AData) const
{
    QList<Key> cles;
    if (const uint32_t e = Load(cles)) return e;
    const Key* k = Trouver(cles, Normaliser(AKey));
    if (!k) return WinErr::ERROR_FILE_NOT_FOUND;
    for (const Value& v : k->Values)
        if (Egaux(v.Name, AName)) {
            AType = v.Type;
            AData = v.Data;
            return 0;
        }
    return WinErr::ERROR_FILE_NOT_FOUND;
}

uint32_t KeyValueStore::CreateKey(const QString& AKey)
{
    return Modify(AKey, nullptr);
}

uint32_t KeyValueStore::SetValue(const QString& AKey, const QString& AName, uint32_t AType, const QByteArray& AData)
{
    const Value v{AName, AType, AData};
    return Modify(AKey, &v);
}

uint32_t KeyValueStore::Modify(const QString& AKey, const Value* AValue)
{
    const QString cle = Normaliser(AKey);
    if (cle.isEmpty()) return WinErr::ERROR_INVALID_PARAMETER;
    if (const uint32_t e = CreerDossiers(QFileInfo(FFilePath).absolutePath())) return e;
    Verrou verrou(FFilePath);
    if (verrou.Erreur()) return verrou.Erreur();

    QList<Key> cles;
    if (const uint32_t e = Load(cles)) {
        if (e != WinErr::ERROR_INVALID_DATA) return e;
        // Kept for whoever wants to look at it; never overwritten with less.
        const QByteArray aCote = QFile::encodeName(FFilePath + QStringLiteral(".illisible"));
        if (rename(QFile::encodeName(FFilePath).constData(), aCote.constData()) != 0) return ErreurWindowsDepuisErrno(errno);
        cles.clear();
    }
    // Each parent exists as a key of its own, as in the registry.
    const QStringList parties = cle.split(u'\\');
    QString chemin;
    for (const QString& p : parties) {
        chemin = chemin.isEmpty() ? p : chemin + u'\\' + p;
        if (!Trouver(cles, chemin)) cles.append(Key{chemin, {}});
    }
    if (AValue) {
        Key* k = Trouver(cles, cle);
        bool remplace = false;
        for (Value& v : k->Values)
            if (Egaux(v.Name, AValue->Name)) {
                v = *AValue;
                remplace = true;
            }
        if (!remplace) k->Values.append(*AValue);
    }

    const QByteArray texte = Serialize(cles);
    QByteArray modele = QFile::encodeName(FFilePath + QStringLiteral(".XXXXXX"));
    const int fd = mkostemp(modele.data(), O_CLOEXEC);
    if (fd < 0) return ErreurWindowsDepuisErrno(errno);
    fchmod(fd, 0644);
    qsizetype ecrit = 0;
    while (ecrit < texte.size()) {
        const ssize_t n = write(fd, texte.constData() + ecrit, size_t(texte.size() - ecrit));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const uint32_t e = ErreurWindowsDepuisErrno(errno);
            close(fd);
            unlink(modele.constData());
            return e;
        }
        ecrit += n;
    }
    if (fsync(fd) != 0 || close(fd) != 0) {
        const uint32_t e = ErreurWindowsDepuisErrno(errno);
        unlink(modele.constData());
        return e;
    }
    if (rename(modele.constData(), QFile::encodeName(FFilePath).constData()) != 0) {
        const uint32_t e = ErreurWindowsDepuisErrno(errno);
        unlink(modele.constData());
        return e;
    }
    return 0;
}
