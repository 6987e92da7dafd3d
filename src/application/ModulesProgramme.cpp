/*
 * Keeps the process-wide table of modules and the resource instance attached to each, and turns a
 * key table into "DRC" text. The table is built on first use with the executable as its first
 * entry. The public functions that touch it take one mutex, then go through Modules() and
 * Trouver(), which do not lock. Resource handles given to the table belong to it and are freed on
 * removal or detachment.
 */
#include "application/ModulesProgramme.h"
#include "core/ClesRessources.h"
#include <QFileInfo>
#include <mutex>

namespace {

// Determinee is separate from Ressources because a handle of 0 has two readings: nothing was set
// yet, or 0 was set as the answer.
struct TEtatModule
{
    TypeModuleProgramme Module;
    ResourceModuleHandle Ressources = 0;
    bool Determinee = false;
};

// Guards the module table and GNomPrincipal. It is not recursive, so code holding it must not call
// a public function here that locks; HInstancePrincipal does not.
std::mutex GVerrou;
QString GNomPrincipal;

QString NomExecutable()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QList<TEtatModule>& Modules()
{
    static QList<TEtatModule> modules = [] {
        TypeModuleProgramme principal;
        principal.Instance = HInstancePrincipal();
        principal.Drc = [] { return TexteDrcDeTable(TableClesRessources()); };
        principal.Chaine = [](int32_t AId) {
            const char* t = TexteRessourceDeId(AId);
            return t ? QString::fromUtf8(t) : QString();
        };
        return QList<TEtatModule>{TEtatModule{principal, 0, false}};
    }();
    return modules;
}

// Call with GVerrou held. The pointer goes into the list itself, so it must not be used after the
// lock is released or the list has grown or shrunk.
TEtatModule* Trouver(HModule AInstance)
{
    for (TEtatModule& m : Modules())
        if (m.Module.Instance == AInstance) return &m;
    return nullptr;
}

} // namespace

HModule HInstancePrincipal()
{
    return 1;
}

void DefinirNomFichierModulePrincipal(const QString& ANom)
{
    const std::lock_guard<std::mutex> v(GVerrou);
    GNomPrincipal = ANom;
}

QList<HModule> ModulesProgramme()
{
    const std::lock_guard<std::mutex> v(GVerrou);
    QList<HModule> r;
    for (const TEtatModule& m : Modules()) r.append(m.Module.Instance);
    return r;
}

bool TryGetModuleProgramme(HModule AInstance, TypeModuleProgramme& AModule)
{
    const std::lock_guard<std::mutex> v(GVerrou);
    const TEtatModule* m = Trouver(AInstance);
    if (!m) return false;
    // The caller gets a copy, so it can run Drc and Chaine once the lock is released.
    AModule = m->Module;
    // The main module's name is worked out at each request and not stored in the table, so a name
    // defined later still takes effect.
    if (AInstance == HInstancePrincipal()) AModule.NomFichier = GNomPrincipal.isEmpty() ? NomExecutable() : GNomPrincipal;
    return true;
}

void AjouterModuleProgramme(const TypeModuleProgramme& AModule)
{
    const std::lock_guard<std::mutex> v(GVerrou);
    // A module whose instance is already present is ignored: the first registration wins.
    if (!Trouver(AModule.Instance)) Modules().append(TEtatModule{AModule, 0, false});
}

void RetirerModuleProgramme(HModule AInstance)
{
    const std::lock_guard<std::mutex> v(GVerrou);
    QList<TEtatModule>& modules = Modules();
    // The main module is never removed, whatever the caller passes. The loop stops right after
    // removeAt, since the indexes behind it have shifted.
    for (qsizetype i = 0; i < modules.size(); ++i)
        if (modules[i].Module.Instance == AInstance && AInstance != HInstancePrincipal()) {
            FreeResourceModule(modules[i].Ressources);
            modules.removeAt(i);
            return;
        }
}

ResourceModuleHandle GetInstanceRessources(HModule AInstance)
{
    const std::lock_guard<std::mutex> v(GVerrou);
    const TEtatModule* m = Trouver(AInstance);
    return m ? m->Ressources : 0;
}

bool InstanceRessourcesDeterminee(HModule AInstance)
{
    const std::lock_guard<std::mutex> v(GVerrou);
    const TEtatModule* m = Trouver(AInstance);
    return m && m->Determinee;
}

void SetInstanceRessources(HModule AInstance, ResourceModuleHandle ARessources)
{
    const std::lock_guard<std::mutex> v(GVerrou);
    if (TEtatModule* m = Trouver(AInstance)) {
        m->Ressources = ARessources;
        m->Determinee = true;
    } else {
        // The handle was handed over, so with no module to hold it, it is freed here instead of
        // leaking.
        FreeResourceModule(ARessources);
    }
}

void DetacherInstancesRessources()
{
    const std::lock_guard<std::mutex> v(GVerrou);
    for (TEtatModule& m : Modules()) {
        FreeResourceModule(m.Ressources);
        // The handle is cleared along with the flag, so a second call cannot free it twice and the
        // module counts as undetermined again.
        m.Ressources = 0;
        m.Determinee = false;
    }
}

QByteArray TexteDrcDeTable(const TTableClesRessources& ATable)
{
    QString t;
    for (int32_t i = 0; i < ATable.Nombre; ++i)
        t += QStringLiteral("#define ") + QLatin1String(ATable.Entrees[i].Cle) + u' ' + QString::number(ATable.Entrees[i].Id)
             + QStringLiteral("\r\n");
    t += QStringLiteral("\r\nSTRINGTABLE\r\nBEGIN\r\n");
    for (int32_t i = 0; i < ATable.Nombre; ++i) {
        t += u'\t' + QLatin1String(ATable.Entrees[i].Cle) + QStringLiteral(",\tL\"");
        for (const QChar c : QString::fromUtf8(ATable.Entrees[i].Texte)) {
            switch (c.unicode()) {
            case '\\': t += QStringLiteral("\\\\"); break;
            case '"': t += QStringLiteral("\\\""); break;
            case '\r': t += QStringLiteral("\\r"); break;
            case '\n': t += QStringLiteral("\\n"); break;
            case '\t': t += QStringLiteral("\\t"); break;
            default:
                // Other control characters become four hexadecimal digits, so code 1 is written
                // \x0001.
                if (c.unicode() < 0x20) t += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                else t += c;
            }
        }
        t += QStringLiteral("\"\r\n");
    }
    t += QStringLiteral("END\r\n");
    return QByteArray("\xEF\xBB\xBF") + t.toUtf8();
}
