// The exercise texts. Each text exists here once; the checking of the answer
// lines and the solution display both read these very characters.
#include "content.h"

#include <array>

namespace exercise {
namespace {

using Sentences = std::array<QStringView, sentenceCount>;

// The outer index is dictation − 1 and the inner index is sentence − 1, so sentence(2, 9) is
// dictations[1][8]. The views point into string literals, which have static storage, so returned
// views stay valid for the whole run.
constexpr std::array<Sentences, dictationCount> dictations{{
    {{
        u"Marc attend son correspondant allemand à la gare de Lyon.",
        u"Il y a deux ans, ils se sont connus à l'occasion d'un échange de leurs collèges.",
        u"Depuis, Marc a déjà été en Allemagne et y a visité pas mal de villes intéressantes.",
        u"Son correspondant allemand s'appelle Paul; c'est la première fois qu'il vient en France.",
        u"Quand Paul est descendu du train, son ami Marc l'attendait déjà sur le quai.",
        u"Marc l'a tout de suite reconnu; Paul lui avait envoyé sa photo.",
        u"Ils se sont dit bonjour et ont pris un taxi pour aller dans la banlieue lyonnaise où habitent les parents de Marc.",
        u"Ils sont arrivés juste au moment où la mère de Marc a servi l'apéritif.",
        u"Tout le monde s'est réjoui de la viste de Paul, et on a bu à sa santé et à l'amitié franco-allemande.",
    }},
    {{
        u"Il est dix heures du matin.",
        u"Monsieur Durand vient de prendre son petit déjeuner.",
        u"Il a mis son manteau et est sorti de son appartement pour aller au bureau.",
        u"Quand il était en train de fermer la porte, il a constaté qu'il avait oublié sa montre.",
        u"Il est retourné dans son appartement pour la chercher, mais il ne l'a pas trouvée.",
        u"La montre n'était plus là; elle avait disparu.",
        u"Comme c'était une montre très chère, il a tout de suite téléphoné à la police.",
        u"L'inspecteur lui a posé toutes sortes de questions.",
        u"Mais il ne s'est pas rappelé une situation où il avait pu perdre sa montre; lui et l'inspecteur pouvaient seulement imaginer un vol.",
    }},
    {{
        u"La dame était en train de dormir sur le sofa de son salon.",
        u"Tout à coup, elle s'est réveillée parce qu'elle avait entendu un bruit énorme.",
        u"Elle a sursauté, a couru à la fenêtre et l'a ouverte.",
        u"Après avoir regardé par la fenêtre, elle a compris pourquoi.",
        u"Une voiture particulière avait accroché un camion.",
        u"Heureusement, il n'y avait que de dommages matériels et pas de victimes.",
        u"Avant de refermer la fenêtre, elle a entendu et vu une voiture de pompiers qui tournait le coin de la rue.",
        u"Satisfaite de l'arrivée rapide des pompiers elle s'est recouchée et s'est endormie.",
        u"Le lendemain, elle a lu dans le journal qu'un ivrogne avait causé l'accident.",
    }},
}};

// Indexed by line − 1; each entry is another form of sentence 1 or 2 of dictation 2.
constexpr std::array<QStringView, 2> alternatives{
    u"Il est 10 heures du matin.",
    u"M.Durand vient de prendre son petit déjeuner.",
};

// The heading differs by dictation: dictation 1 has "ok=", while dictations 2 and 3 share "ok".
constexpr QStringView headingOfDictation1 = u"ok=";
constexpr QStringView headingOfDictations2And3 = u"ok";
constexpr QStringView bien = u"bien";

} // namespace

// Callers must stay within 1–3 and 1–9; Q_ASSERT checks this only in debug builds.
QStringView sentence(int dictation, int place)
{
    Q_ASSERT(dictation >= 1 && dictation <= dictationCount);
    Q_ASSERT(place >= 1 && place <= sentenceCount);
    return dictations[dictation - 1][place - 1];
}

QStringView alternativeOfLine(int line)
{
    Q_ASSERT(line == 1 || line == 2);
    return alternatives[line - 1];
}

QStringView heading(int dictation)
{
    Q_ASSERT(dictation >= 1 && dictation <= dictationCount);
    return dictation == 1 ? headingOfDictation1 : headingOfDictations2And3;
}

QStringView acknowledgement()
{
    return bien;
}

} // namespace exercise
