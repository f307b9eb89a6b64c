// Fits the learned rollout policy's weights to the Strong search's own
// choices. Four Strong seats play hands against each other, each hand dealt
// from its own seed; at every decision with a choice the search's tree is
// grown from the seat's view and each legal card is described as the
// policy describes it, with how often the tree tried it. The weights are
// then fitted (softmax over the legal cards, each role its own) so the
// policy's card is the tree's favourite as often as it can be, starting
// from the rules' card alone, and written out as a source table.
//
//   rollout_trainer [--hands N] [--seed S] [--jobs J] [--iterations K]
//                   [--epochs E] [--learned-rollouts 0|1] [--out FILE]
//
// --learned-rollouts 1 grows the trees with the current learned rollouts
// (a second round of training); --out writes the table (by default it is
// only printed). The same seed and options give the same weights.
#include "commandoptions.h"
#include "inference.h"
#include "rolloutpolicy.h"
#include "treesearch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using hearts::CardMask;
using hearts::kCardFeatures;

// One decision: its role, and for each legal card its description and the
// share of the tree's tries it got.
struct Decision {
    int role = 0;
    int searchedCard = 0; // the index of the card the tree tried most
    std::vector<hearts::CardFeatures> cards;
    std::vector<float> shares;
};

using benchoptions::argument;
using benchoptions::value;

// One hand of four Strong seats, every decision with a choice kept.
void playHand(std::uint32_t seed, int roundNumber, const hearts::SearchBudget& budget,
              std::vector<Decision>& decisions) {
    hearts::Random random{seed};
    hearts::Round round;
    hearts::startRound(round, roundNumber, false);
    hearts::deal(round, random);
    if (round.passDirection != 0) {
        round.phase = hearts::Phase::Pass;
        for (int seat = 1; seat <= hearts::kSeats; ++seat) {
            hearts::choosePass(round, seat,
                               hearts::strongPass(round.hands[static_cast<std::size_t>(seat)]));
        }
        hearts::exchangePasses(round);
    }
    int seat = hearts::beginPlay(round);
    const auto never = std::chrono::steady_clock::time_point::max();
    for (int trick = 0; trick < hearts::kSlots && seat != 0; ++trick) {
        for (int played = 0; played < hearts::kSeats; ++played) {
            const hearts::Hand& hand = round.hands[static_cast<std::size_t>(seat)];
            const CardMask legal = hearts::legalCards(hand.held(), round.trick);
            int card = std::countr_zero(legal);
            if ((legal & (legal - 1)) != 0) {
                const hearts::SeatView view = hearts::seatView(round, seat);
                const hearts::Round seen = hearts::roundFrom(view);
                hearts::SearchRandom searchRandom{
                    hearts::decisionSeed(seed, roundNumber, round, seat)};
                hearts::MoonPlan plan = hearts::searcherPlan(seat);
                plan.learned = budget.learnedRollouts != 0;
                const hearts::TreeResults tree = hearts::searchTree(
                    seen, seat, hearts::knowledgeOf(view), searchRandom, budget, never, plan);
                card = hearts::mostTried(tree, legal);
                if (card == hearts::kNoCard) {
                    card = std::countr_zero(legal);
                }
                Decision decision;
                decision.role = static_cast<int>(hearts::roleOf(round, legal));
                const int ruleCard = hearts::rolloutCard(round, legal);
                for (CardMask left = legal; left != 0; left &= left - 1) {
                    const int option = std::countr_zero(left);
                    if (option == card) {
                        decision.searchedCard = static_cast<int>(decision.cards.size());
                    }
                    hearts::CardFeatures features{};
                    hearts::describeCard(round, seat, option, ruleCard, features);
                    decision.cards.push_back(features);
                    decision.shares.push_back(
                        static_cast<float>(tree.visits[static_cast<std::size_t>(option)]) /
                        static_cast<float>(std::max(1, tree.iterations)));
                }
                decisions.push_back(std::move(decision));
            }
            round.trick.leadTwoOfClubs = false;
            hearts::playTableCard(round, seat, hand.slotOf(card));
            seat = seat % hearts::kSeats + 1;
        }
        seat = hearts::endTrick(round).taker;
    }
}

float scoreOf(const hearts::PolicyWeights& weights, int role, const hearts::CardFeatures& card) {
    float score = 0;
    for (int f = 0; f < kCardFeatures; ++f) {
        score += weights[static_cast<std::size_t>(role * kCardFeatures + f)] *
                 card[static_cast<std::size_t>(f)];
    }
    return score;
}

// How often the weights' card is the tree's card, by role, over decisions
// [from, to).
std::array<double, hearts::kRoles> agreement(const hearts::PolicyWeights& weights,
                                             const std::vector<Decision>& decisions,
                                             std::size_t from, std::size_t to) {
    std::array<double, hearts::kRoles> agreed{};
    std::array<double, hearts::kRoles> total{};
    for (std::size_t d = from; d < to; ++d) {
        const Decision& decision = decisions[d];
        int best = 0;
        for (std::size_t i = 1; i < decision.cards.size(); ++i) {
            if (scoreOf(weights, decision.role, decision.cards[i]) >
                scoreOf(weights, decision.role, decision.cards[static_cast<std::size_t>(best)])) {
                best = static_cast<int>(i);
            }
        }
        agreed[static_cast<std::size_t>(decision.role)] += best == decision.searchedCard;
        total[static_cast<std::size_t>(decision.role)] += 1;
    }
    for (std::size_t role = 0; role < agreed.size(); ++role) {
        agreed[role] = total[role] > 0 ? agreed[role] / total[role] : 0;
    }
    return agreed;
}

// Softmax regression towards the tree's shares, by Adam over the whole
// batch, kept near the starting weights.
hearts::PolicyWeights fit(const std::vector<Decision>& decisions, std::size_t count, int epochs,
                          const hearts::PolicyWeights& start) {
    hearts::PolicyWeights weights = start;
    std::array<double, hearts::kPolicyWeights> m{};
    std::array<double, hearts::kPolicyWeights> v{};
    constexpr double kRate = 0.05;
    constexpr double kShrink = 1e-4;
    for (int epoch = 1; epoch <= epochs; ++epoch) {
        std::array<double, hearts::kPolicyWeights> gradient{};
        double loss = 0;
        std::vector<double> scores;
        for (std::size_t d = 0; d < count; ++d) {
            const Decision& decision = decisions[d];
            scores.resize(decision.cards.size());
            double top = -1e30;
            for (std::size_t i = 0; i < decision.cards.size(); ++i) {
                scores[i] = scoreOf(weights, decision.role, decision.cards[i]);
                top = std::max(top, scores[i]);
            }
            double sum = 0;
            for (double& s : scores) {
                s = std::exp(s - top);
                sum += s;
            }
            for (std::size_t i = 0; i < decision.cards.size(); ++i) {
                const double p = scores[i] / sum;
                const double target = decision.shares[i];
                loss -= target * std::log(std::max(p, 1e-12));
                const double g = p - target;
                for (int f = 0; f < kCardFeatures; ++f) {
                    gradient[static_cast<std::size_t>(decision.role * kCardFeatures + f)] +=
                        g * decision.cards[i][static_cast<std::size_t>(f)];
                }
            }
        }
        for (std::size_t w = 0; w < weights.size(); ++w) {
            const double g =
                gradient[w] / static_cast<double>(count) + kShrink * (weights[w] - start[w]);
            m[w] = 0.9 * m[w] + 0.1 * g;
            v[w] = 0.999 * v[w] + 0.001 * g * g;
            const double mHat = m[w] / (1 - std::pow(0.9, epoch));
            const double vHat = v[w] / (1 - std::pow(0.999, epoch));
            weights[w] -= static_cast<float>(kRate * mHat / (std::sqrt(vHat) + 1e-8));
        }
        if (epoch % 100 == 0 || epoch == epochs) {
            std::fprintf(stderr, "epoch %d: loss %.4f a decision\n", epoch,
                         loss / static_cast<double>(count));
        }
    }
    return weights;
}

std::string table(const hearts::PolicyWeights& weights, const std::string& how) {
    std::string text = "#pragma once\n\n#include \"rolloutpolicy.h\"\n\n// Written by "
                       "bench/rollout_trainer, run with\n//   " +
                       how +
                       "\nnamespace hearts {\n\n"
                       "inline constexpr PolicyWeights kLearnedRolloutWeights{{\n";
    for (int role = 0; role < hearts::kRoles; ++role) {
        text += "    ";
        for (int f = 0; f < kCardFeatures; ++f) {
            char number[32];
            std::snprintf(
                number, sizeof number, "%.5ff,",
                static_cast<double>(weights[static_cast<std::size_t>(role * kCardFeatures + f)]));
            text += number;
            text += (f + 1) % 6 == 0 && f + 1 < kCardFeatures ? "\n    " : " ";
        }
        text.back() = '\n';
    }
    text += "}};\n\n} // namespace hearts\n";
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const long hands = argument(argc, argv, "--hands", 2000);
    const auto firstSeed = static_cast<std::uint32_t>(argument(argc, argv, "--seed", 1));
    const long jobs = std::max(1L, argument(argc, argv, "--jobs", 2));
    const int epochs = static_cast<int>(argument(argc, argv, "--epochs", 600));
    hearts::SearchBudget budget;
    budget.iterations = static_cast<int>(argument(argc, argv, "--iterations", budget.iterations));
    budget.learnedRollouts = static_cast<int>(argument(argc, argv, "--learned-rollouts", 0));
    const auto started = std::chrono::steady_clock::now();
    // Each worker's hands in order, so the decisions do not depend on timing.
    std::vector<std::vector<Decision>> byHand(static_cast<std::size_t>(hands));
    std::vector<std::thread> workers;
    for (long job = 0; job < jobs; ++job) {
        workers.emplace_back([&, job] {
            for (long hand = job; hand < hands; hand += jobs) {
                const int roundNumber = static_cast<int>(hand % 4) + 1;
                playHand(firstSeed + static_cast<std::uint32_t>(hand), roundNumber, budget,
                         byHand[static_cast<std::size_t>(hand)]);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::vector<Decision> decisions;
    for (auto& hand : byHand) {
        std::move(hand.begin(), hand.end(), std::back_inserter(decisions));
    }
    const double played =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "%zu decisions from %ld hands in %.0f s\n", decisions.size(), hands,
                 played);
    // The last fifth is kept apart to check the fit on decisions it never saw.
    const std::size_t training = decisions.size() * 4 / 5;
    hearts::PolicyWeights rule{};
    for (int role = 0; role < hearts::kRoles; ++role) {
        rule[static_cast<std::size_t>(role * kCardFeatures)] = 1.0f;
    }
    const hearts::PolicyWeights learned = fit(decisions, training, epochs, rule);
    const char* roles[] = {"lead", "follow", "discard"};
    const auto before = agreement(rule, decisions, training, decisions.size());
    const auto after = agreement(learned, decisions, training, decisions.size());
    for (int role = 0; role < hearts::kRoles; ++role) {
        std::printf("%s: the tree's card %.1f%% of the time by the rules, %.1f%% learned\n",
                    roles[role], 100 * before[static_cast<std::size_t>(role)],
                    100 * after[static_cast<std::size_t>(role)]);
    }
    char how[160];
    std::snprintf(how, sizeof how,
                  "--hands %ld --seed %u --iterations %d --epochs %d\n//   --learned-rollouts %d",
                  hands, firstSeed, budget.iterations, epochs, budget.learnedRollouts);
    const std::string text = table(learned, how);
    if (const char* out = value(argc, argv, "--out")) {
        std::ofstream file(out);
        file << text;
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", out);
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
    }
    return 0;
}
