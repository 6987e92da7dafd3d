/*
 * Applies the local path rules and locates the program's folders. Joining and common folders are
 * delegated to ReglesChemin with one shared set of rules, while expansion, variables and the
 * temporary folder are handled here with Qt. The bin folder is worked out from the executable's
 * path on the first request, then served from a static table to the functions that build on it.
 */
#include "core/system/Path.h"
#include "core/system/ReglesChemin.h"
#include "platform/HostInfo.h"
#include <QDir>
#include <QFileInfo>

namespace {

const ReglesChemin::TypeRegles ReglesLocales{QLatin1Char('/'), &TPath::AvecRacine, Qt::CaseSensitive};

// Filled on first use, kept until the process ends.
TypeNomEtPlateformeDossierBin GDossiersBin[2];

} // namespace

bool TPath::AvecRacine(const QString& APath)
{
    return APath.startsWith(u'/');
}

QString TPath::Make(const QString& ADirectory, const QString& AFileName, bool AExpand)
{
    const QString r = ReglesChemin::Make(ReglesLocales, ADirectory, AFileName);
    if (!AExpand) return r;
    QString absolu = QDir::cleanPath(QDir::current().absoluteFilePath(r));
    // cleanPath drops a final separator, which callers use to tell a folder: "/a" with "b/" must
    // give "/a/b/".
    if (r.endsWith(u'/') && !absolu.endsWith(u'/')) absolu += u'/';
    return absolu;
}

QString TPath::Combine(const QStringList& AChemins)
{
    return ReglesChemin::Combine(ReglesLocales, AChemins);
}

bool TPath::Exists(const QString& APath)
{
    return !APath.isEmpty() && QFileInfo::exists(APath);
}

QString TPath::RepertoireCommun(const QString& APath1, const QString& APath2)
{
    return ReglesChemin::RepertoireCommun(ReglesLocales, APath1, APath2);
}

QString TPath::SubstituerVariablesDEnvironnement(const QString& APath)
{
    QString r;
    qsizetype i = 0;
    while (i < APath.size()) {
        const qsizetype debut = APath.indexOf(u'%', i);
        if (debut < 0) break;
        const qsizetype fin = APath.indexOf(u'%', debut + 1);
        if (fin < 0) break;
        r += QStringView(APath).mid(i, debut - i);
        const QString nom = APath.mid(debut + 1, fin - debut - 1);
        if (!nom.isEmpty() && qEnvironmentVariableIsSet(nom.toLocal8Bit().constData())) {
            r += qEnvironmentVariable(nom.toLocal8Bit().constData());
            // Resumes after the closing sign, so a "%" inside the inserted value is not expanded
            // in turn.
            i = fin + 1;
        } else {
            // The closing sign may open the next name.
            r += QStringView(APath).mid(debut, fin - debut);
            i = fin;
        }
    }
    r += QStringView(APath).mid(i);
    return r;
}

QString GetRepertoireTemporaire()
{
    QString r = QDir::tempPath();
    if (!r.endsWith(u'/')) r += u'/';
    return r;
}

void TypeNomEtPlateformeDossierBin::Init(const QString& AModule)
{
    // A filled object is never recomputed, even for another module.
    if (!Nom.isEmpty()) return;
    Nom = QFileInfo(AModule).absolutePath();
    if (!Nom.endsWith(u'/')) Nom += u'/';
    Plateforme.clear();
    Configuration.clear();
    const QString plateforme = u'/' + QLatin1String(NomDossierPlateforme) + u'/';
    // For "/P/bin/Console/linux64/x", Nom starts as "/P/bin/Console/linux64/", interieur is
    // "/P/bin/Console", conteneur "/P/bin/" and Configuration "Console". Each early return leaves
    // Nom as the executable's own folder and the other two empty.
    if (!Nom.endsWith(plateforme, Qt::CaseInsensitive)) return;
    const QString interieur = Nom.left(Nom.size() - plateforme.size());
    const qsizetype i = interieur.lastIndexOf(u'/');
    if (i < 0) return;
    const QString conteneur = interieur.left(i + 1);
    if (!conteneur.endsWith(QStringLiteral("/bin/"), Qt::CaseInsensitive)) return;
    Nom = conteneur;
    // The constant's spelling is stored, so a folder named "Linux64" still gives "linux64".
    Plateforme = QLatin1String(NomDossierPlateforme);
    Configuration = interieur.mid(i + 1);
}

const TypeNomEtPlateformeDossierBin& GetNomEtPlateformeDossierBin(int32_t AChoixModule)
{
    // Any non-zero choice uses the second entry. The returned reference points to static storage
    // and stays valid.
    TypeNomEtPlateformeDossierBin& d = GDossiersBin[AChoixModule == 0 ? 0 : 1];
    d.Init(HostInfo::ExecutablePath());
    return d;
}

QString GetDossierBin(int32_t AChoixModule)
{
    return GetNomEtPlateformeDossierBin(AChoixModule).Nom;
}

QString GetSousDossierBin(const QString& ANomModule, int32_t AChoixModule)
{
    const TypeNomEtPlateformeDossierBin& d = GetNomEtPlateformeDossierBin(AChoixModule);
    QString r = d.Nom + ANomModule + u'/';
    // "icu" gives "/P/bin/icu/linux64/" in an installed layout, and "/P/icu/" when the executable
    // is simply in "/P/".
    if (!d.Plateforme.isEmpty()) r += d.Plateforme + u'/';
    return r;
}
