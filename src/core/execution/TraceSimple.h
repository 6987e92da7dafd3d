#pragma once
// Named, levelled diagnostic traces appended to text files, reachable by name from anywhere in
// the process. Tracing never disturbs the caller: file problems lose the line silently.
#include "core/Format.h"
#include "core/Object.h"
#include <initializer_list>

class TTraceSimple : public TObject
{
    VW_CLASS(TTraceSimple, TObject)
public:
    // Nothing is written at creation; the trace is off (level 0) until activated.
    TTraceSimple(const QString& aNomTrace, const QString& aNomFichier, bool aTraceDatee, int32_t aNbNiveaux,
                 bool aTracesDeControle);
    ~TTraceSimple() override;

    // Written when the activation level is aNiveau or more.
    void Tracer(const QString& aTrace, int32_t aNiveau);
    void FormatterEtTracer(const QString& aFormatTrace, std::initializer_list<FormatArg> aArgs, int32_t aNiveau);
    void TracerSi(const QString& aTrace, bool aCond, int32_t aNiveau);
    void Activer(int32_t aNiveau);
    void Desactiver();
    void Indenter();
    void Desindenter();
    void Effacer();

    virtual QString GetNomFichier() const { return FNomFichierTrace; }

    const QString& NomTrace() const { return FNomTrace; }
    int32_t NbNiveaux() const { return FNbNiveaux; }
    int32_t NiveauActivation() const { return FNiveauActivation; }
    int32_t NiveauIndentation() const { return FNiveauIndentation; }

    // The same on a trace that may be nil: nothing happens then, so callers never test for one.
    static void Tracer(TTraceSimple* ATrace, const QString& aTrace, int32_t aNiveau);
    static void FormatterEtTracer(TTraceSimple* ATrace, const QString& aFormatTrace,
                                  std::initializer_list<FormatArg> aArgs, int32_t aNiveau);
    static void TracerSi(TTraceSimple* ATrace, const QString& aTrace, bool aCond, int32_t aNiveau);
    static void Indenter(TTraceSimple* ATrace);
    static void Desindenter(TTraceSimple* ATrace);

    // By name: the first trace of that exact name in creation order; unknown names do nothing.
    static TTraceSimple* TrouverTrace(const QString& aNomTrace);
    static void Tracer(const QString& aNomTrace, const QString& aTrace, int32_t aNiveau);
    static void FormatterEtTracer(const QString& aNomTrace, const QString& aFormatTrace,
                                  std::initializer_list<FormatArg> aArgs, int32_t aNiveau);
    static void Activer(const QString& aNomTrace, int32_t aNiveau);
    static void Effacer(const QString& aNomTrace);
    // Frees every trace still listed (at module end).
    static void LibererTraces();

protected:
    // Writes the control line of a change of level.
    virtual void SignalerActivation(int32_t aAncienNiveau, int32_t aNouveauNiveau);
    // One line, whatever the level.
    void EcrireTrace(const QString& aTrace);

private:
    QString FNomTrace;
    QString FNomFichierTrace;
    int32_t FNbNiveaux;
    bool    FTraceDatee;
    int32_t FNiveauIndentation = 0;
    bool    FTracesControle;
    int32_t FNiveauActivation = 0;
};

// Reports of exceptions caught and dropped (application services, finalisers) also go, at
// level 1, to the trace of that name; an empty name stops it.
void TracerExceptionsIgnorees(const QString& aNomTrace);
