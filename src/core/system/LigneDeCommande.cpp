/*
 * Takes the process's parameters from HostInfo on first use, unless DefinirParametres gave a list,
 * and looks for switches in the part before "--". The launch record reads its two switches when it
 * is first asked for and keeps them until Finaliser, so a list given later does not change it.
 * Rebuilding the original command uses the full list, "--" and what follows included.
 */
#include "core/system/LigneDeCommande.h"
#include "platform/HostInfo.h"

namespace {

QStringList GParametres;
bool GParametresDefinis = false;
int32_t GNbParametres = -1;
TLancementADistance* GLancement = nullptr;

const QStringList& Liste()
{
    if (!GParametresDefinis) {
        GParametres = HostInfo::CommandLine();
        GParametresDefinis = true;
    }
    return GParametres;
}

} // namespace

QStringList TLigneDeCommande::Parametres()
{
    return Liste();
}

void TLigneDeCommande::DefinirParametres(const QStringList& AParametres)
{
    GParametres = AParametres;
    GParametresDefinis = true;
    // The cached count belongs to the previous list.
    GNbParametres = -1;
}

int32_t TLigneDeCommande::ParamCount()
{
    if (GNbParametres > 0) return GNbParametres;
    const QStringList& p = Liste();
    // For "exe", "-a", "--", "b" the count is 1: the executable is skipped and "--" stops the
    // loop.
    int32_t n = 0;
    while (n + 1 < p.size() && p[n + 1] != QLatin1String("--")) ++n;
    GNbParametres = n;
    return n;
}

QString TLigneDeCommande::ParamStr(int32_t AIndex)
{
    if (AIndex < 0 || AIndex > ParamCount()) return {};
    return Liste().value(AIndex);
}

bool TLigneDeCommande::IemeParametreEst(int32_t AIndex, const QString& aCommutateur)
{
    const QString p = ParamStr(AIndex);
    // The length is tested first, which guarantees that p[0] exists. "-Contexte" has 9 characters
    // for a switch of 8.
    return p.size() == aCommutateur.size() + 1 && (p[0] == u'-' || p[0] == u'/') && QStringView(p).mid(1) == aCommutateur;
}

bool TLigneDeCommande::ParametrePresent(const QString& aCommutateur)
{
    const int32_t n = ParamCount();
    for (int32_t i = 0; i <= n; ++i)
        if (IemeParametreEst(i, aCommutateur)) return true;
    return false;
}

bool TLigneDeCommande::ValeurParam(const QString& aCommutateur, QString& aValeur)
{
    const int32_t n = ParamCount();
    for (int32_t i = 0; i <= n; ++i)
        if (IemeParametreEst(i, aCommutateur)) {
            // A switch that is last, or directly before "--", gives an empty value and still
            // returns true.
            aValeur = ParamStr(i + 1);
            return true;
        }
    return false;
}

TLancementADistance::TLancementADistance()
{
    FEstInitialementLanceSurDisqueDistant = TLigneDeCommande::ParametrePresent(QStringLiteral("CopieLocale"));
    TLigneDeCommande::ValeurParam(QStringLiteral("ExeOriginal"), FExeOriginalDistant);
}

TLancementADistance* TSingletonLancementADistance::GetLancementADistance()
{
    if (!GLancement) {
        GLancement = NewObject<TLancementADistance>();
        // Registered along with each creation, so that Finaliser gets to free the object.
        Enregistrer<TSingletonLancementADistance>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    }
    return GLancement;
}

void TSingletonLancementADistance::Finaliser()
{
    FreeAndNil(GLancement);
}

bool TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant()
{
    return GetLancementADistance()->FEstInitialementLanceSurDisqueDistant;
}

QString TSingletonLancementADistance::ExeOriginalDistant()
{
    return GetLancementADistance()->FExeOriginalDistant;
}

QString CiterArgument(const QString& AArgument)
{
    // Without the quotes a shell would drop the empty argument.
    if (AArgument.isEmpty()) return QStringLiteral("''");
    bool simple = true;
    for (const QChar c : AArgument)
        if (!(c.isLetterOrNumber() || QStringView(u"-_./=:,+@%").contains(c))) {
            simple = false;
            break;
        }
    if (simple) return AArgument;
    QString r = AArgument;
    // Nothing can be escaped inside single quotes, so each apostrophe closes them, adds an escaped
    // one and reopens: a'b becomes 'a'\''b'.
    r.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + r + u'\'';
}

QString TSingletonLancementADistance::LigneDeCommandeOriginale()
{
    QString r = CiterArgument(ExeOriginalDistant()) + u' ';
    const QStringList& p = Liste();
    for (int32_t i = 1; i < p.size(); ++i) {
        if (TLigneDeCommande::IemeParametreEst(i, QStringLiteral("CopieLocale"))) continue;
        // The value is skipped with its switch. Past "--" IemeParametreEst answers false, so the
        // same words there are kept as ordinary arguments.
        if (TLigneDeCommande::IemeParametreEst(i, QStringLiteral("ExeOriginal"))
            || TLigneDeCommande::IemeParametreEst(i, QStringLiteral("Contexte"))) {
            ++i;
            continue;
        }
        r += CiterArgument(p[i]) + u' ';
    }
    return r;
}
