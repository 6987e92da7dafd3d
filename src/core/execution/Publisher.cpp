/*
 * Spreads notifications over a tree in which each node stands for one path element. Notifier lets
 * Descendre walk from the root to the deepest node that exists for the path, then climbs FParent
 * back to the root and runs the callbacks of each node on the way. Abonner and ActivationEvenement
 * create missing nodes through TrouverOuCreer. Cleanup removes useless nodes at once, except while
 * FNotificationsEnCours is above 0; Elaguer then prunes the whole tree when the outermost
 * notification ends.
 */
#include "core/execution/Publisher.h"
#include <algorithm>
#include <functional>

TNoeudEvenement::~TNoeudEvenement() = default;

uint32_t TNoeudEvenement::HashElement(const QString& AElement)
{
    const qsizetype n = AElement.size();
    // Only the low 8 bits of the length survive the shift, and sums wrap. Different strings can
    // share a value, so Descendre compares the text too. "API" gives 3 * 16777216 + 73 + 80 * 256
    // + 65 * 65536 = 54612041.
    uint32_t h = uint32_t(n) << 24;
    if (n >= 1) h += AElement[n - 1].unicode();
    if (n >= 2) h += uint32_t(AElement[n - 2].unicode()) * 256u;
    if (n >= 3) h += uint32_t(AElement[n - 3].unicode()) * 65536u;
    return h;
}

TPublisher::TPublisher() : FRacine(NewObject<TNoeudEvenement>()) {}

TPublisher::~TPublisher() = default;

TNoeudEvenement* TPublisher::Descendre(TNoeudEvenement* ANoeud, const QStringList& AEvenement,
                                       bool AIgnorerDesactives) const
{
    for (;;) {
        // Tested before the length, so that a switched-off target stops the event as well as a
        // switched-off ancestor. A negative count does not block.
        if (!AIgnorerDesactives && ANoeud->FNbDesactivations > 0) return nullptr;
        if (ANoeud->FNiveau >= AEvenement.size()) return ANoeud;
        // The level of a node is also the index of the next element to match: the root looks at
        // element 0.
        const QString& element = AEvenement[ANoeud->FNiveau];
        const uint32_t h = TNoeudEvenement::HashElement(element);
        TNoeudEvenement* suivant = nullptr;
        for (const auto& s : ANoeud->FSuffixes)
            if (s->FHashContenu == h && s->FContenu == element) {
                suivant = s.get();
                break;
            }
        if (!suivant) return ANoeud;   // the deepest existing prefix
        ANoeud = suivant;
    }
}

TNoeudEvenement* TPublisher::TrouverOuCreer(const QStringList& AEvenement)
{
    // Ignoring the switch-offs guarantees a node, never null, and lets a switched-off path be
    // found again to switch it on.
    TNoeudEvenement* n = Descendre(FRacine.get(), AEvenement, true);
    while (n->FNiveau < AEvenement.size()) {
        std::unique_ptr<TNoeudEvenement, FreeObjectDeleter> enfant(NewObject<TNoeudEvenement>());
        enfant->FNiveau = n->FNiveau + 1;
        enfant->FContenu = AEvenement[n->FNiveau];
        enfant->FHashContenu = TNoeudEvenement::HashElement(enfant->FContenu);
        enfant->FParent = n;
        n->FSuffixes.push_back(std::move(enfant));
        // The pointer survives later growth of the vector, which moves the owners and not the
        // nodes.
        n = n->FSuffixes.back().get();
    }
    return n;
}

void TPublisher::Cleanup(TNoeudEvenement* ANoeud)
{
    if (FNotificationsEnCours > 0) return;   // done once the outermost notification ends
    while (ANoeud && ANoeud->FParent && ANoeud->FNbDesactivations == 0 && ANoeud->FCallbacks.empty() &&
           ANoeud->FCallbacksUneFois.empty() && ANoeud->FSuffixes.empty()) {
        // Read before the erase, which frees ANoeud.
        TNoeudEvenement* parent = ANoeud->FParent;
        auto& freres = parent->FSuffixes;
        freres.erase(std::find_if(freres.begin(), freres.end(), [&](const auto& s) { return s.get() == ANoeud; }));
        ANoeud = parent;
    }
}

void TPublisher::AppliquerCallbacks(TNoeudEvenement* ANoeud, const QStringList& AEvenement, void* AArg)
{
    // For A/B/C, node A (level 1) gets B/C and the root gets the whole path.
    const QStringList reste = AEvenement.mid(ANoeud->FNiveau);
    // A copy, because a callback may subscribe or unsubscribe on this very node. One taken off
    // meanwhile still runs this time.
    const std::vector<TNoeudEvenement::Callback> permanents = ANoeud->FCallbacks;
    for (const auto& c : permanents) c.Fonction(this, reste, AArg);
    // Emptied before the calls, so that a nested notification cannot run them again.
    const std::vector<TNoeudEvenement::Callback> uneFois = std::exchange(ANoeud->FCallbacksUneFois, {});
    for (const auto& c : uneFois) c.Fonction(this, reste, AArg);
}

// What became useless while notifications ran goes once they are over, children first.
void TPublisher::Elaguer(TNoeudEvenement* ANoeud)
{
    auto& suffixes = ANoeud->FSuffixes;
    for (const auto& s : suffixes) Elaguer(s.get());
    // The root is never a candidate here, since only children are erased.
    std::erase_if(suffixes, [](const auto& s) {
        return s->FNbDesactivations == 0 && s->FCallbacks.empty() && s->FCallbacksUneFois.empty() &&
               s->FSuffixes.empty();
    });
}

void TPublisher::Notifier(const QStringList& AEvenement, void* AArg)
{
    TNoeudEvenement* n = Descendre(FRacine.get(), AEvenement, false);
    if (!n) return;
    ++FNotificationsEnCours;
    struct Fin
    {
        TPublisher* p;
        ~Fin()
        {
            // Being in a destructor, this also runs when a callback throws.
            if (--p->FNotificationsEnCours == 0) Elaguer(p->FRacine.get());
        }
    } fin{this};
    // nodes stay allocated until the end: the chain can be walked after the callbacks
    for (; n; n = n->FParent) AppliquerCallbacks(n, AEvenement, AArg);
}

void TPublisher::ActivationEvenement(const QStringList& AEvenement, bool AVal)
{
    TNoeudEvenement* n = TrouverOuCreer(AEvenement);
    n->FNbDesactivations += AVal ? -1 : 1;
    Cleanup(n);
}

uint64_t TPublisher::Abonner(const QStringList& AEvenement, TypeCallbackNotification ACallback, bool AUneFois)
{
    TNoeudEvenement* n = TrouverOuCreer(AEvenement);
    // The first token is 1, so 0 is never handed out.
    const uint64_t jeton = ++FDernierJeton;
    (AUneFois ? n->FCallbacksUneFois : n->FCallbacks).push_back({jeton, std::move(ACallback)});
    return jeton;
}

void TPublisher::Desabonner(const QStringList& AEvenement, uint64_t AJeton)
{
    TNoeudEvenement* n = Descendre(FRacine.get(), AEvenement, true);
    // A shorter level means that the path has no node; the one found is just a prefix of it.
    if (n->FNiveau != AEvenement.size()) return;
    for (auto* liste : {&n->FCallbacks, &n->FCallbacksUneFois})
        std::erase_if(*liste, [&](const TNoeudEvenement::Callback& c) { return c.Jeton == AJeton; });
    Cleanup(n);
}

int TPublisher::NbNoeuds() const
{
    std::function<int(const TNoeudEvenement*)> compter = [&](const TNoeudEvenement* x) {
        int total = 1;
        for (const auto& s : x->FSuffixes) total += compter(s.get());
        return total;
    };
    return compter(FRacine.get());
}

int32_t TPublisher::NbDesactivations(const QStringList& AEvenement) const
{
    TNoeudEvenement* n = Descendre(FRacine.get(), AEvenement, true);
    return n->FNiveau == AEvenement.size() ? n->FNbDesactivations : 0;
}

void TPublisherStd::InhiberEvenementsBase()
{
    ActivationEvenement({QStringLiteral("API")}, false);
}

void TPublisherStd::DesinhiberEvenementsBase()
{
    ActivationEvenement({QStringLiteral("API")}, true);
}
