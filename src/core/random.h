// The program's random numbers: one generator for the whole program, seeded from the clock.
// Every rule that draws (the games, anything else that wants chance) reads it through these,
// so tests can install a seeded or scripted generator.
#pragma once

#include <cstdint>
#include <functional>

#include "core/testanswers.h"

// A random number in [0, 1).
double RandomNumber();
// The whole part of n times a random number: 0 to n - 1 (0 when n < 1).
int RandomBelow(int n);
// Seeds the program's generator again from the clock. Does nothing to a test generator.
void ReseedRandom();

// Tests give the numbers (core/testanswers.h): each answer is the next number in [0, 1).
TestAnswers<double>& RandomAnswers();
// A reproducible generator to answer with: the same seed gives the same numbers.
std::function<double()> SeededRandom(std::uint64_t seed);
