#include "core/execution/TraceSimple.h"
#include "core/Diagnostic.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "platform/AppendFile.h"
#include "platform/WindowsErrors.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <mutex>
#include <vector>

VW_RESOURCESTRING(STraceDesactivee, "Trace désactivée.");
VW_RESOURCESTRING(STraceActivee, "Trace activée (%d).");

namespace {
std::mutex GVerrouTraces;   // the list, and the name of the trace of dropped exceptions
std::vector<TTraceSimple*> GTraces;
QString GNomTraceExceptions;
TGestionnaireExceptionIgnoree GGestionnairePrecedent = nullptr;

bool GModuleTermine = false;   // trivially destructible: still readable after the statics above

// Frees at module end the traces that nobody freed; defined after the list it empties. Later
// calls (other modules' static destruction) find no trace and write nothing.
struct LiberationDeModule
{
    ~LiberationDeModule()
    {
        TracerExceptionsIgnorees(QString());
        TTraceSimple::LibererTraces();
        GModuleTermine = true;
    }
} GLiberationDeModule;

// One write per line on a file opened for append: lines of several processes never overwrite
// one another. A missing folder is made, once.
void AjouterLigne(const QString& ANomFichier, const QByteArray& ALigne)
{
    if (ANomFichier.isEmpty()) return;
    if (AppendToFile(ANomFichier, ALigne) == WinErr::ERROR_PATH_NOT_FOUND &&
        QDir().mkpath(QFileInfo(ANomFichier).absolutePath()))
        AppendToFile(ANomFichier, ALigne);
}

void TracerExceptionIgnoree(const QString& AContexte, const QString& AMessage)
{
    if (GModuleTermine) return;
    QString nom;
    TGestionnaireExceptionIgnoree suivant;
    {
        std::lock_guard verrou(GVerrouTraces);
        nom = GNomTraceExceptions;
        suivant = GGestionnairePrecedent;
    }
    TTraceSimple::FormatterEtTracer(nom, QStringLiteral("%s : %s"), {AContexte, AMessage}, 1);
    if (suivant) suivant(AContexte, AMessage);
}
} // namespace

TTraceSimple::TTraceSimple(const QString& aNomTrace, const QString& aNomFichier, bool aTraceDatee,
                           int32_t aNbNiveaux, bool aTracesDeControle)
    : FNomTrace(aNomTrace), FNomFichierTrace(aNomFichier), FNbNiveaux(aNbNiveaux), FTraceDatee(aTraceDatee),
      FTracesControle(aTracesDeControle)
{
    if (GModuleTermine) return;
    std::lock_guard verrou(GVerrouTraces);
    GTraces.push_back(this);
}

TTraceSimple::~TTraceSimple()
{
    Desactiver();
    if (GModuleTermine) return;
    std::lock_guard verrou(GVerrouTraces);
    std::erase(GTraces, this);
}

void TTraceSimple::EcrireTrace(const QString& aTrace)
{
    try {
        const QString indentation(FNiveauIndentation, QLatin1Char(' '));
        QString ligne;
        if (FTraceDatee)
            ligne = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz")) +
                    QStringLiteral(" : ") + indentation + aTrace + QStringLiteral("\r\n");
        else
            ligne = indentation + aTrace + QStringLiteral("\r\n");
        AjouterLigne(GetNomFichier(), ligne.toUtf8());
    } catch (...) {
        // tracing never disturbs the caller
    }
}

void TTraceSimple::Tracer(const QString& aTrace, int32_t aNiveau)
{
    if (FNiveauActivation >= aNiveau) EcrireTrace(aTrace);
}

void TTraceSimple::FormatterEtTracer(const QString& aFormatTrace, std::initializer_list<FormatArg> aArgs,
                                     int32_t aNiveau)
{
    if (FNiveauActivation < aNiveau) return;
    QString texte;
    try {
        texte = Format(aFormatTrace, aArgs);
    } catch (const std::exception& e) {
        texte = aFormatTrace + QStringLiteral(" [") + TexteException(e) + QLatin1Char(']');
    }
    EcrireTrace(texte);
}

void TTraceSimple::TracerSi(const QString& aTrace, bool aCond, int32_t aNiveau)
{
    if (aCond) Tracer(aTrace, aNiveau);
}

void TTraceSimple::Activer(int32_t aNiveau)
{
    const int32_t ancien = FNiveauActivation;
    FNiveauActivation = aNiveau;
    SignalerActivation(ancien, aNiveau);
}

void TTraceSimple::SignalerActivation(int32_t aAncienNiveau, int32_t aNouveauNiveau)
{
    if (!FTracesControle || aAncienNiveau == aNouveauNiveau) return;
    if (aNouveauNiveau <= 0) EcrireTrace(LoadResString(STraceDesactivee));
    else EcrireTrace(Format(LoadResString(STraceActivee), aNouveauNiveau));
}

void TTraceSimple::Desactiver()
{
    if (FNiveauActivation == 0) return;
    TracerSi(LoadResString(STraceDesactivee), FTracesControle, 1);
    FNiveauActivation = 0;
}

void TTraceSimple::Indenter()
{
    FNiveauIndentation += 2;
}

void TTraceSimple::Desindenter()
{
    if (FNiveauIndentation > 1) FNiveauIndentation -= 2;
}

void TTraceSimple::Effacer()
{
    QFile::remove(GetNomFichier());
}

void TTraceSimple::Tracer(TTraceSimple* ATrace, const QString& aTrace, int32_t aNiveau)
{
    if (ATrace) ATrace->Tracer(aTrace, aNiveau);
}

void TTraceSimple::FormatterEtTracer(TTraceSimple* ATrace, const QString& aFormatTrace,
                                     std::initializer_list<FormatArg> aArgs, int32_t aNiveau)
{
    if (ATrace) ATrace->FormatterEtTracer(aFormatTrace, aArgs, aNiveau);
}

void TTraceSimple::TracerSi(TTraceSimple* ATrace, const QString& aTrace, bool aCond, int32_t aNiveau)
{
    if (ATrace) ATrace->TracerSi(aTrace, aCond, aNiveau);
}

void TTraceSimple::Indenter(TTraceSimple* ATrace)
{
    if (ATrace) ATrace->Indenter();
}

void TTraceSimple::Desindenter(TTraceSimple* ATrace)
{
    if (ATrace) ATrace->Desindenter();
}

TTraceSimple* TTraceSimple::TrouverTrace(const QString& aNomTrace)
{
    if (GModuleTermine) return nullptr;
    std::lock_guard verrou(GVerrouTraces);
    for (TTraceSimple* t : GTraces)
        if (t->FNomTrace == aNomTrace) return t;
    return nullptr;
}

void TTraceSimple::Tracer(const QString& aNomTrace, const QString& aTrace, int32_t aNiveau)
{
    Tracer(TrouverTrace(aNomTrace), aTrace, aNiveau);
}

void TTraceSimple::FormatterEtTracer(const QString& aNomTrace, const QString& aFormatTrace,
                                     std::initializer_list<FormatArg> aArgs, int32_t aNiveau)
{
    FormatterEtTracer(TrouverTrace(aNomTrace), aFormatTrace, aArgs, aNiveau);
}

void TTraceSimple::Activer(const QString& aNomTrace, int32_t aNiveau)
{
    if (TTraceSimple* t = TrouverTrace(aNomTrace)) t->Activer(aNiveau);
}

void TTraceSimple::Effacer(const QString& aNomTrace)
{
    if (TTraceSimple* t = TrouverTrace(aNomTrace)) t->Effacer();
}

void TTraceSimple::LibererTraces()
{
    for (;;) {
        TTraceSimple* t;
        {
            std::lock_guard verrou(GVerrouTraces);
            if (GTraces.empty()) return;
            t = GTraces.back();
        }
        FreeObject(t);   // leaves the list itself
    }
}

void TracerExceptionsIgnorees(const QString& aNomTrace)
{
    std::lock_guard verrou(GVerrouTraces);
    GNomTraceExceptions = aNomTrace;
    if (aNomTrace.isEmpty()) {
        if (GGestionnairePrecedent) DefinirGestionnaireExceptionIgnoree(GGestionnairePrecedent);
        GGestionnairePrecedent = nullptr;
    } else if (!GGestionnairePrecedent) {
        GGestionnairePrecedent = DefinirGestionnaireExceptionIgnoree(&TracerExceptionIgnoree);
    }
}
