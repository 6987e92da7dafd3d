#include "application/Traduction.h"
#include "application/ChangementDeLangue.h"
#include "application/HooksTraduction.h"
#include "core/ErreursWindows.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/system/LigneDeCommande.h"
#include "core/text/Encoding.h"
#include <QFile>
#include <algorithm>
#include <atomic>
#include <thread>

VW_RESOURCESTRING(SInstallationSansModuleRessources, "Installation incorrecte : impossible de charger le module de ressources.");
VW_RESOURCESTRING(SCleTraductionEnDoublon, "La clé de traduction %s est en doublon.");
VW_RESOURCESTRING(STraductionIncompatible, "Traduction incorrecte du texte %s.");

namespace {

// Static initialisation runs on the thread that then runs main.
const std::thread::id GThreadPrincipal = std::this_thread::get_id();

// The thread's preferred languages, read again only when a list changed.
const QList<TLangId>& LanguesPrefereesThread()
{
    thread_local uint64_t generation = 0;
    thread_local QList<TLangId> langues;
    const uint64_t g = GenerationLanguesInterface();
    if (g != generation) {
        langues = GetLanguesInterfaceThread();
        generation = g;
    }
    return langues;
}

// Characters at or below the space removed at both ends.
QString RognerControles(const QString& ATexte)
{
    qsizetype d = 0, f = ATexte.size();
    while (d < f && ATexte[d].unicode() <= ' ') ++d;
    while (f > d && ATexte[f - 1].unicode() <= ' ') --f;
    return ATexte.mid(d, f - d);
}

QString SautsEnCRLF(QString ATexte)
{
    ATexte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return ATexte.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

QString DecoderEntitesXml(QString ATexte)
{
    if (!ATexte.contains(u'&')) return ATexte;
    ATexte.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return ATexte.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

QString DecoderDrc(const QByteArray& AOctets)
{
    if (AOctets.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(AOctets.mid(3));
    if (AOctets.startsWith("\xFF\xFE")) return TEncoding::Unicode()->GetString(QByteArrayView(AOctets).sliced(2));
    if (AOctets.startsWith("\xFE\xFF")) return TEncoding::BigEndianUnicode()->GetString(QByteArrayView(AOctets).sliced(2));
    return TEncoding::ANSI()->GetString(AOctets);
}

// The quoted text of a string-table entry from APos (just after its opening quote) up to the
// first unescaped quote; APos ends after it.
QString LireTexteEchappe(const QString& ATexte, qsizetype& APos)
{
    QString r;
    const qsizetype n = ATexte.size();
    while (APos < n) {
        const QChar c = ATexte[APos++];
        if (c == u'"') break;
        if (c != u'\\' || APos >= n) {
            r += c;
            continue;
        }
        const QChar e = ATexte[APos++];
        switch (e.unicode()) {
        case 'r': r += u'\r'; break;
        case 'n': r += u'\n'; break;
        case 't': r += u'\t'; break;
        case 'x': {
            bool ok = false;
            const ushort code = ATexte.mid(APos, 4).toUShort(&ok, 16);
            if (ok && APos + 4 <= n) {
                r += QChar(code);
                APos += 4;
            } else {
                r += e;
            }
            break;
        }
        default: r += e;
        }
    }
    return r;
}

// The arguments a format pattern takes: (index, kind) for each directive, sorted; false for a
// text that is not a well-formed pattern.
bool ArgumentsFormat(const QString& ATexte, QList<QPair<int32_t, char>>& AArguments)
{
    AArguments.clear();
    const qsizetype n = ATexte.size();
    int32_t suivant = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (ATexte[i] != u'%') continue;
        if (++i >= n) return false;
        if (ATexte[i] == u'%') continue;
        // index ":"
        qsizetype j = i;
        while (j < n && ATexte[j].isDigit()) ++j;
        if (j < n && ATexte[j] == u':' && j > i) {
            suivant = ATexte.mid(i, j - i).toInt();
            i = j + 1;
        } else if (i < n && ATexte[i] == u'*' && i + 1 < n && ATexte[i + 1] == u':') {
            return false;   // an index taken from the arguments: nothing to compare
        }
        if (i < n && ATexte[i] == u'-') ++i;
        auto nombre = [&] {
            if (i < n && ATexte[i] == u'*') {
                AArguments.append({suivant++, 'i'});
                ++i;
                return;
            }
            while (i < n && ATexte[i].isDigit()) ++i;
        };
        nombre();
        if (i < n && ATexte[i] == u'.') {
            ++i;
            nombre();
        }
        if (i >= n) return false;
        char genre = 0;
        switch (ATexte[i].toLower().unicode()) {
        case 'd': case 'u': case 'x': genre = 'i'; break;
        case 'e': case 'f': case 'g': case 'n': case 'm': genre = 'f'; break;
        case 's': genre = 's'; break;
        case 'p': genre = 'p'; break;
        default: return false;
        }
        AArguments.append({suivant++, genre});
    }
    std::sort(AArguments.begin(), AArguments.end());
    AArguments.erase(std::unique(AArguments.begin(), AArguments.end()), AArguments.end());
    return true;
}

std::atomic<uint64_t> GNumeroDictionnaire{1};
std::atomic<TDictionnaireTraductions*> GDictionnaire{nullptr};
RefPtr<IDictionnaireTraductions> GReferenceDictionnaire;
bool GTentative = false;
bool GCreationEnCours = false;
QString GNomFichierDrc;

// The resource instance of a module, asking for it the first time (which loads and attaches the
// language module); 0 when the module serves its own texts.
ResourceModuleHandle TrouverInstanceRessources(HModule AModule)
{
    if (!InstanceRessourcesDeterminee(AModule)) {
        TypeModuleProgramme module;
        if (!TryGetModuleProgramme(AModule, module)) return 0;
        const ResourceModuleHandle r = LoadResourceModuleModifiee(module.NomFichier);
        if (!InstanceRessourcesDeterminee(AModule)) SetInstanceRessources(AModule, r);
    }
    return GetInstanceRessources(AModule);
}

} // namespace

bool DirectivesCompatibles(const QString& AOriginal, const QString& ATraduction)
{
    QList<QPair<int32_t, char>> original, traduction;
    const bool ok = ArgumentsFormat(ATraduction, traduction);
    // a text that is not a pattern is not formatted with arguments: a translation without any
    // directive fits it
    if (!ArgumentsFormat(AOriginal, original)) return !ok || traduction.isEmpty();
    // an argument left out reads nothing; one the code does not give, or of another kind, would
    return ok && std::all_of(traduction.begin(), traduction.end(), [&](const auto& a) { return original.contains(a); });
}

// --- TChaineMultilingue ---

TChaineMultilingue::TChaineMultilingue(const QList<TLangId>& ALangues)
    : FTraductionsInit(ALangues.size()), FPersonnalisees(ALangues.size(), false)
{
    FTraductions.resize(ALangues.size());
    FDefinies.resize(ALangues.size());
    std::fill(FDefinies.begin(), FDefinies.end(), false);
}

bool TChaineMultilingue::GetTraductionDeLangue(qsizetype AIndice, QString& ATexte) const
{
    if (AIndice < 0 || AIndice >= FDefinies.size() || !FDefinies[AIndice]) return false;
    ATexte = FTraductions[AIndice];
    return true;
}

void TChaineMultilingue::SetTraductionDeLangue(qsizetype AIndice, const QString& ATexte)
{
    if (AIndice < 0 || AIndice >= FTraductions.size()) return;
    FTraductions[AIndice] = ATexte;
    FDefinies[AIndice] = true;
}

QString TChaineMultilingue::GetTraduction(const QList<TLangId>& ALangues, qsizetype AIndiceDefaut, bool AAjouterPrefixe,
                                          const QList<TLangId>& APreferees) const
{
    if (ALangues.size() == 1) return FTraductions.value(0);
    if (FTraductions.isEmpty()) return {};
    QString r;
    bool trouve = false;
    for (const TLangId l : APreferees) {
        const qsizetype i = ALangues.indexOf(l);
        if (i >= 0 && FDefinies[i]) {
            r = FTraductions[i];
            trouve = true;
            break;
        }
    }
    if (!trouve) r = FTraductions.value(AIndiceDefaut);
    return AAjouterPrefixe && !FPrefixe.isEmpty() ? FPrefixe + r : r;
}

QString TChaineMultilingue::GetTraductionAuxPositions(const QList<qsizetype>& APositions, qsizetype AIndiceDefaut,
                                                      bool AAjouterPrefixe) const
{
    const QString* r = nullptr;
    for (const qsizetype i : APositions)
        if (FDefinies[i]) {
            r = &FTraductions[i];
            break;
        }
    if (!r) r = &FTraductions[AIndiceDefaut];
    return AAjouterPrefixe && !FPrefixe.isEmpty() ? FPrefixe + *r : *r;
}

QList<TLangId> TChaineMultilingue::LanguesEvaluees(const QList<TLangId>& ALangues, qsizetype AIndiceDefaut,
                                                   const QList<TLangId>& APreferees)
{
    if (ALangues.size() == 1) return ALangues;
    QList<TLangId> r;
    for (const TLangId l : APreferees)
        if (ALangues.contains(l) && !r.contains(l)) r.append(l);
    if (r.isEmpty() && AIndiceDefaut >= 0 && AIndiceDefaut < ALangues.size()) r.append(ALangues[AIndiceDefaut]);
    return r;
}

bool TChaineMultilingue::Referencer()
{
    return !std::exchange(FDejaReferencee, true);
}

void TChaineMultilingue::PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation, qsizetype AIndiceLangue,
                                                  TLangId AIdLangue)
{
    if (AIndiceLangue < 0 || AIndiceLangue >= FDefinies.size() || !FDefinies[AIndiceLangue]) return;
    if (FPersonnalisees[AIndiceLangue]) {
        FTraductions[AIndiceLangue] = FTraductionsInit[AIndiceLangue];
    } else {
        FTraductionsInit[AIndiceLangue] = FTraductions[AIndiceLangue];
        FPersonnalisees[AIndiceLangue] = true;
    }
    APersonnalisation->PersonnaliserTraduction(FTraductions[AIndiceLangue], AIdLangue);
}

// --- TDictionnaireTraductions ---

TDictionnaireTraductions::TDictionnaireTraductions(const QString& ANomFichierDrcACharger)
    : inherited(true), FNomFichierDrcACharger(ANomFichierDrcACharger), FNumero(GNumeroDictionnaire.fetch_add(1))
{
    FAjouterPrefixe = TLigneDeCommande::Parametres().join(u' ').contains(QStringLiteral("-NumerosClesTraduction"));
    const ResourceModuleHandle langue = TrouverInstanceRessources(HInstancePrincipal());
    if (langue == 0) throw Exception(LoadResString(SInstallationSansModuleRessources));
    const QString type = QStringLiteral("RCDATA"), nom = QStringLiteral("CHAINES");
    QList<uint16_t> langues;
    if (const uint32_t e = EnumResourceLanguages(langue, type, nom, langues))
        throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(e), QStringLiteral("EnumResourceLanguages"));
    for (const uint16_t l : langues) FLangues.append(l);
    if (!FLangues.contains(IdLangueDeveloppement)) {
        FLangues.append(IdLangueDeveloppement);
        FLangueDevAjoutee = true;
    }
    FIndiceLangueParDefaut = FLangues.indexOf(IdLangueDeveloppement);
    for (qsizetype i = 0; i < FLangues.size(); ++i) {
        QByteArray octets;
        if (!FindResource(langue, type, nom, FLangues[i], octets)) continue;
        if (octets.startsWith("\xEF\xBB\xBF")) octets.remove(0, 3);
        LireChaines(QString::fromUtf8(octets), i);
    }
    if (!FNomFichierDrcACharger.isEmpty()) {
        QFile f(FNomFichierDrcACharger);
        if (f.open(QIODevice::ReadOnly)) LierDrc(f.readAll(), HInstancePrincipal());
    }
    for (const HModule m : ModulesProgramme()) {
        TypeModuleProgramme module;
        if (!TryGetModuleProgramme(m, module) || !module.Drc) continue;
        const QByteArray drc = module.Drc();
        if (!drc.isEmpty()) LierDrc(drc, m);
    }
    VerifierFormats();
}

TDictionnaireTraductions::TDictionnaireTraductions(const QList<TLangId>& ALangues)
    : inherited(true), FLangues(ALangues), FNumero(GNumeroDictionnaire.fetch_add(1))
{
    if (!FLangues.contains(IdLangueDeveloppement)) {
        FLangues.append(IdLangueDeveloppement);
        FLangueDevAjoutee = true;
    }
    FIndiceLangueParDefaut = FLangues.indexOf(IdLangueDeveloppement);
}

TDictionnaireTraductions::~TDictionnaireTraductions() = default;

TChaineMultilingue* TDictionnaireTraductions::Chaine(const QString& ACle)
{
    std::unique_ptr<TChaineMultilingue>& c = FDictParCle[ACle.toLower()];
    if (!c) c = std::make_unique<TChaineMultilingue>(FLangues);
    return c.get();
}

void TDictionnaireTraductions::LireChaines(const QString& ATexte, qsizetype AIndiceLangue)
{
    ++FGenerationTextes;
    static const QString Cle = QStringLiteral("cle=\""), Numero = QStringLiteral("numero=\""),
                         Fin = QStringLiteral("</chaine>");
    qsizetype p = 0;
    for (;;) {
        const qsizetype c = ATexte.indexOf(Cle, p);
        if (c < 0) break;
        // the number written in the same element, before its key
        QString prefixe;
        const QStringView element = QStringView(ATexte).mid(p, c - p);
        const qsizetype n = element.lastIndexOf(Numero);
        if (n >= 0) {
            const qsizetype q = element.indexOf(u'"', n + Numero.size());
            if (q >= 0) prefixe = element.mid(n + Numero.size(), q - n - Numero.size()).toString() + u' ';
        }
        const qsizetype debutCle = c + Cle.size();
        const qsizetype finCle = ATexte.indexOf(u'"', debutCle);
        if (finCle < 0) break;
        const QString cle = DecoderEntitesXml(ATexte.mid(debutCle, finCle - debutCle));
        QString valeur;
        if (finCle + 1 < ATexte.size() && ATexte[finCle + 1] == u'/') {
            p = finCle + 2;
        } else {
            const qsizetype debut = finCle + 2;
            const qsizetype fin = ATexte.indexOf(Fin, debut);
            if (fin < 0) break;
            valeur = RognerControles(DecoderEntitesXml(SautsEnCRLF(ATexte.mid(debut, fin - debut))));
            p = fin + Fin.size();
        }
        TChaineMultilingue* chaine = Chaine(cle);
        if (!cle.contains(QStringLiteral("_RS_SP_"))) chaine->FPrefixe = prefixe;
        chaine->SetTraductionDeLangue(AIndiceLangue, valeur);
    }
}

void TDictionnaireTraductions::LierDrc(const QByteArray& ADrc, HModule AModule)
{
    static const QString Define = QStringLiteral("#define ");
    const QString texte = DecoderDrc(ADrc);
    qsizetype p = 0, q = 0;
    for (;;) {
        const qsizetype d = texte.indexOf(Define, p);
        if (d < 0) break;
        const qsizetype debut = d + Define.size();
        const qsizetype espace = texte.indexOf(u' ', debut);
        if (espace < 0) break;
        const QString cle = texte.mid(debut, espace - debut);
        bool ok = false;
        const int32_t id = texte.mid(espace + 1, 5).trimmed().toInt(&ok);
        if (!ok) throw EConvertError(Format(QStringLiteral("'%s' n'est pas une valeur entière correcte"), texte.mid(espace + 1, 5)));
        p = espace + 7;
        TChaineMultilingue* chaine = Chaine(cle);
        if (!chaine->Referencer()) throw Exception(Format(LoadResString(SCleTraductionEnDoublon), cle));
        FDictParModuleEtIdRessource.insert(TypeModuleEtIdRessource{AModule, id}, chaine);
        QString dev;
        if (chaine->GetTraductionDeLangue(FIndiceLangueParDefaut, dev)) continue;
        const QString entree = u'\t' + cle + QStringLiteral(",\tL\"");
        const qsizetype e = texte.indexOf(entree, q);
        if (e < 0) continue;
        qsizetype fin = e + entree.size();
        const QString valeur = LireTexteEchappe(texte, fin);
        q = fin;
        chaine->SetTraductionDeLangue(FIndiceLangueParDefaut, RognerControles(SautsEnCRLF(valeur)));
    }
}

void TDictionnaireTraductions::VerifierFormats()
{
    ++FGenerationTextes;
    for (auto& [cle, chaine] : FDictParCle) {
        QString original;
        if (!chaine->GetTraductionDeLangue(FIndiceLangueParDefaut, original)) continue;
        for (qsizetype i = 0; i < FLangues.size(); ++i) {
            QString traduction;
            if (i == FIndiceLangueParDefaut || !chaine->GetTraductionDeLangue(i, traduction)) continue;
            if (!DirectivesCompatibles(original, traduction))
                chaine->SetTraductionDeLangue(i, Format(LoadResString(STraductionIncompatible), QString(cle).remove(u'%')));
        }
    }
}

QList<TLangId> TDictionnaireTraductions::GetLangues()
{
    const std::lock_guard<std::mutex> v(FSectionCritique);
    return FLangues;
}

QList<TLangId> TDictionnaireTraductions::GetLanguesEvaluees()
{
    const std::lock_guard<std::mutex> v(FSectionCritique);
    return TChaineMultilingue::LanguesEvaluees(FLangues, FIndiceLangueParDefaut, LanguesPrefereesThread());
}

QString TDictionnaireTraductions::GetTraductionParCle(const QString& ACle)
{
    const std::lock_guard<std::mutex> v(FSectionCritique);
    return Traduction(*Chaine(ACle));
}

QString TDictionnaireTraductions::GetTraductionParModuleEtId(HModule AModule, int32_t AIdRessource)
{
    const std::lock_guard<std::mutex> v(FSectionCritique);
    const TChaineMultilingue* c = FDictParModuleEtIdRessource.value(TypeModuleEtIdRessource{AModule, AIdRessource}, nullptr);
    return c ? Traduction(*c) : QString();
}

void TDictionnaireTraductions::PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation, TLangId AIdLangue)
{
    const std::lock_guard<std::mutex> v(FSectionCritique);
    if (!APersonnalisation) return;
    ++FGenerationTextes;
    const qsizetype i = FLangues.indexOf(AIdLangue);
    if (i >= 0)
        for (auto& [cle, chaine] : FDictParCle) chaine->PersonnaliserTraductions(APersonnalisation, i, AIdLangue);
    const TLangId neutre = LangIdNeutre(AIdLangue);
    const qsizetype j = neutre != AIdLangue ? FLangues.indexOf(neutre) : -1;
    if (j >= 0)
        for (auto& [cle, chaine] : FDictParCle) chaine->PersonnaliserTraductions(APersonnalisation, j, AIdLangue);
}

// Under the lock. The positions of the thread's preferred languages in the list, worked out
// again only when a list of preferred languages changed or for another dictionary.
TDictionnaireTraductions::TEtatThread& TDictionnaireTraductions::EtatThread()
{
    thread_local TEtatThread etat;
    return etat;
}

const TDictionnaireTraductions::TPositionsThread& TDictionnaireTraductions::PositionsThread()
{
    TPositionsThread& cache = EtatThread().Positions;
    const uint64_t g = GenerationLanguesInterface();
    if (cache.Dictionnaire != FNumero || cache.Generation != g) {
        cache.Positions.clear();
        for (const TLangId l : TChaineMultilingue::LanguesEvaluees(FLangues, -1, LanguesPrefereesThread()))
            cache.Positions.append(FLangues.indexOf(l));
        cache.Dictionnaire = FNumero;
        cache.Generation = g;
        qsizetype s = FSignatures.indexOf(cache.Positions);
        if (s < 0) {
            FSignatures.append(cache.Positions);
            s = FSignatures.size() - 1;
        }
        cache.Signature = uint64_t(s) + 1;
    }
    return cache;
}

// Under the lock.
QString TDictionnaireTraductions::Traduction(const TChaineMultilingue& AChaine)
{
    if (FLangues.size() == 1) return AChaine.GetTraduction(FLangues, FIndiceLangueParDefaut, FAjouterPrefixe, {});
    return AChaine.GetTraductionAuxPositions(PositionsThread().Positions, FIndiceLangueParDefaut, FAjouterPrefixe);
}

// Without the lock: the thread's signature while its positions still hold, else 0. The list of
// languages does not change once the dictionary is made.
uint64_t TDictionnaireTraductions::SignatureSansVerrou(const TPositionsThread& APositions) const
{
    if (FLangues.size() == 1) return UINT64_MAX;
    return APositions.Dictionnaire == FNumero && APositions.Generation == GenerationLanguesInterface() ? APositions.Signature
                                                                                                       : 0;
}

QString TDictionnaireTraductions::GetTraductionDeRessource(const TResourceString& ARes)
{
    // The thread's own copies of the texts it read: read again, a text costs one lookup and no
    // lock while the thread's languages and the dictionary's texts stay as they were.
    TEtatThread& etat = EtatThread();
    if (etat.Dictionnaire != FNumero) {
        etat.Textes.clear();
        etat.Dictionnaire = FNumero;
    }
    TEntreeRessource& retenu = etat.Textes[&ARes];
    const uint64_t signatureThread = SignatureSansVerrou(etat.Positions);
    if (signatureThread != 0 && retenu.Signature == signatureThread
        && retenu.Generation == FGenerationTextes.load(std::memory_order_acquire))
        return retenu.Texte;
    const std::lock_guard<std::mutex> v(FSectionCritique);
    auto i = FDictParRessource.constFind(&ARes);
    if (i == FDictParRessource.cend()) {
        const auto c = FDictParCle.find(QString::fromLatin1(ARes.Nom).toLower());
        i = FDictParRessource.insert(&ARes, c != FDictParCle.end() ? c->second.get() : nullptr);
    }
    // one language: the text does not depend on the thread
    retenu.Signature = FLangues.size() == 1 ? UINT64_MAX : PositionsThread().Signature;
    retenu.Generation = FGenerationTextes.load(std::memory_order_relaxed);
    retenu.Texte = *i ? Traduction(**i) : QString::fromUtf8(ARes.Texte);
    return retenu.Texte;
}

bool TDictionnaireTraductions::EstCharge()
{
    const std::lock_guard<std::mutex> v(FSectionCritique);
    return !FDictParCle.empty() && !FDictParModuleEtIdRessource.isEmpty();
}

// --- TSingletonDictionnaireTraductions ---

IDictionnaireTraductions* TSingletonDictionnaireTraductions::GetDictionnaire()
{
    if (TDictionnaireTraductions* d = GDictionnaire.load(std::memory_order_acquire)) return d;
    // the flags belong to the main thread: others look no further
    if (std::this_thread::get_id() != GThreadPrincipal || GTentative || GCreationEnCours) return nullptr;
    GTentative = true;
    GCreationEnCours = true;
    try {
        RefPtr<TDictionnaireTraductions> d(NewObject<TDictionnaireTraductions>(GNomFichierDrc));
        GReferenceDictionnaire = RefPtr<IDictionnaireTraductions>(d.Get());
        GDictionnaire.store(d.Get(), std::memory_order_release);
        Enregistrer<TSingletonDictionnaireTraductions>(TypeGenreClasseFinalisable::cfFinalisationTardive);
    } catch (const std::exception&) {
        // no dictionary: the modules' own texts, and the start-up check reports it
    }
    GCreationEnCours = false;
    return GDictionnaire.load(std::memory_order_acquire);
}

void TSingletonDictionnaireTraductions::SetNomFichierDrcACharger(const QString& ANom)
{
    GNomFichierDrc = ANom;
}

void TSingletonDictionnaireTraductions::Finaliser()
{
    GDictionnaire.store(nullptr, std::memory_order_release);
    GReferenceDictionnaire = nullptr;
    LibererChangementDeLangue();
}

void TSingletonDictionnaireTraductions::Reinitialiser()
{
    Finaliser();
    DetacherInstancesRessources();
    GTentative = false;
}

QString ChargerChaineDepuisModule(HModule AModule, int32_t AIdRessource)
{
    TypeModuleProgramme module;
    if (!TryGetModuleProgramme(AModule, module) || !module.Chaine) return {};
    return module.Chaine(AIdRessource).left(4095);   // a buffer of 4096 with its terminator
}

QString TraduireRessource(const TResourceString& ARes)
{
    TDictionnaireTraductions* d = GDictionnaire.load(std::memory_order_acquire);
    if (!d && TSingletonDictionnaireTraductions::GetDictionnaire()) d = GDictionnaire.load(std::memory_order_acquire);
    if (d) return d->GetTraductionDeRessource(ARes);
    // the executable's own table holds the text written in the code
    return QString::fromUtf8(ARes.Texte);
}

QString TraduireChaineRessource(HModule AModule, int32_t AIdRessource)
{
    if (IDictionnaireTraductions* d = TSingletonDictionnaireTraductions::GetDictionnaire())
        return d->GetTraductionParModuleEtId(AModule, AIdRessource);
    return ChargerChaineDepuisModule(AModule, AIdRessource);
}
