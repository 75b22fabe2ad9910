// The creature with its real pictures and sounds: loading, painting, drawing,
// the box and pokes, speech and the purr pool.
#include <gtest/gtest.h>

#include "core/recorded_click.h"
#include "creature_world.h"
#include "creatures/random.h"
#include "display/display.h"
#include "platform/dsound/dsound.h"
#include "seed_search.h"
#include "sound/sound_sample.h"

namespace creature_test {
namespace {

// Where the parts of a creature standing at (300, 284) land on the frame.
constexpr int BODY_LEFT = 300 - BODY_WIDTH / 2;
// The body is centred 30 pixels above the ground line, so its top is 284 - 30 - 15 = 239 and its
// left edge is 280.
constexpr int BODY_TOP = 284 - 30 - BODY_HEIGHT / 2;
// Sample points inside the eye and mouth pictures, read for their solid colours.
constexpr int EYES_X = 300;
constexpr int EYES_Y = 244;
constexpr int MOUTH_X = 300;
constexpr int MOUTH_Y = 264;

// The 8-bit reading of a colour after a round trip through a 5-6-5 pixel.
Rgb quantised(int r, int g, int b) {
  // Drops the bits a 5-6-5 pixel cannot hold: 30 reads back as 24, 220 stays 220, and 141 becomes
  // 136.
  return Rgb{static_cast<std::uint8_t>(r & 0xF8), static_cast<std::uint8_t>(g & 0xFC),
             static_cast<std::uint8_t>(b & 0xF8)};
}

void expectColour(const Rgb& actual, const Rgb& expected, const std::string& where) {
  EXPECT_EQ(actual.r, expected.r) << where;
  EXPECT_EQ(actual.g, expected.g) << where;
  EXPECT_EQ(actual.b, expected.b) << where;
}

// Bytes 0 to 2 give the body colour, byte 3 the pattern selector and bytes 4 to 6 the pattern
// colour; the other bytes keep Genome's defaults.
Genome colouredGenome(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t pattern = 0,
                      Rgb patternColour = {0, 0, 0}) {
  Genome genome;
  genome[0] = r;
  genome[1] = g;
  genome[2] = b;
  genome[3] = pattern;
  genome[4] = patternColour.r;
  genome[5] = patternColour.g;
  genome[6] = patternColour.b;
  return genome;
}

// The shade the base picture gives column c: its green channel as read from 5-6-5.
int shadeOf(int column) { return baseGrey(column) & 0xFC; }

// The rate, in samples per second, a sample's buffer now plays at.
win32::DWORD playbackRate(SoundSample* sample) {
  win32::DWORD rate = 0;
  // A sample with no buffer reads as rate 0.
  if (sample->buffer != nullptr) sample->buffer->GetFrequency(&rate);
  return rate;
}

using CreaturePrototype = CreatureWorld;

// Sound slots from PURR_POOL_FIRST onward are distinct samples loaded from the same purr file, so
// several creatures can purr at once. The images run base, five eyes, mouth, then masks 2 to 8.
TEST_F(CreaturePrototype, LoadsEveryPictureAndSoundAndForgetsAnEarlyClick) {
  EXPECT_EQ(prototype->ownsResources, 1);
  ASSERT_EQ(prototype->soundCount, CREATURE_SOUND_COUNT);
  ASSERT_EQ(prototype->imageCount, CREATURE_IMAGE_COUNT);
  for (int i = 0; i < CREATURE_SOUND_COUNT; ++i) EXPECT_NE(prototype->sounds[i], nullptr) << i;
  EXPECT_STREQ(prototype->sounds[0]->fileName, "dat\\syl0.wav");
  EXPECT_STREQ(prototype->sounds[19]->fileName, "dat\\syl19.wav");
  for (int i = PURR_POOL_FIRST; i < CREATURE_SOUND_COUNT; ++i) {
    EXPECT_STREQ(prototype->sounds[i]->fileName, "dat\\purr.wav");
    for (int j = PURR_POOL_FIRST; j < i; ++j) EXPECT_NE(prototype->sounds[i], prototype->sounds[j]);
  }
  EXPECT_STREQ(prototype->images[0].fileName(), "dat\\blob-base.bmp");
  EXPECT_STREQ(prototype->images[6].fileName(), "dat\\mouth1.bmp");
  EXPECT_STREQ(prototype->images[7].fileName(), "dat\\base-mask2.bmp");
  EXPECT_STREQ(prototype->images[13].fileName(), "dat\\base-mask8.bmp");
  for (int i = 0; i < CREATURE_IMAGE_COUNT; ++i) EXPECT_NE(prototype->images[i].surface(), nullptr) << i;
  EXPECT_EQ(prototype->images[0].width(), BODY_WIDTH);
  EXPECT_EQ(prototype->bodyImage.surface(), nullptr);  // the prototype paints nothing

  // Construction clears a click that was recorded before the creature was built.
  clickX = 12;
  clickY = 34;
  clickPending = true;
  Creature second(Genome{}, KIND_CREATURE, "WUZZLE", nullptr);
  EXPECT_EQ(clickX, 0);
  EXPECT_EQ(clickY, 0);
  EXPECT_FALSE(clickPending);
}

TEST_F(CreaturePrototype, SharersUseThePrototypesArrays) {
  // A sharer points at the prototype's arrays rather than holding its own, so deleting it leaves
  // the pictures in place.
  Creature* creature = makeCreature(Genome{});
  EXPECT_EQ(creature->ownsResources, 0);
  EXPECT_EQ(creature->images, prototype->images);
  EXPECT_EQ(creature->sounds, prototype->sounds);
  delete creature;
  EXPECT_NE(prototype->images[0].surface(), nullptr);  // still usable after a sharer is gone
}

TEST_F(CreaturePrototype, MissingFilesLeaveEmptySlotsAndNothingBreaks) {
  // With the files gone, a second prototype gets empty slots, and a sharer of it has no body
  // surface. Three hundred ticks of moving, drawing and thinking, with the purr and mouth primed,
  // must still run without a sample.
  std::filesystem::remove_all("dat");
  ObjectList lonelyList;
  auto* lonely = new Creature(Genome{}, KIND_CREATURE, "WUZZLE", nullptr);
  lonelyList.append(lonely);
  for (int i = 0; i < CREATURE_SOUND_COUNT; ++i) EXPECT_EQ(lonely->sounds[i], nullptr) << i;
  for (int i = 0; i < CREATURE_IMAGE_COUNT; ++i) EXPECT_EQ(lonely->images[i].surface(), nullptr) << i;

  Creature sharer(colouredGenome(200, 100, 50, 7), KIND_CREATURE, "WUZZLE", &lonelyList);
  EXPECT_EQ(sharer.bodyImage.surface(), nullptr);
  sharer.energy = 0;
  sharer.purrCounter = 500;
  sharer.mouthFrames = 2;
  for (int tick = 0; tick < 300; ++tick) {
    sharer.move();
    sharer.draw();
    sharer.think();
  }
  EXPECT_EQ(sharer.purrSample, nullptr);
}

using CreaturePainting = CreatureWorld;

// Each body pixel is the genome colour scaled by the base shade. At column 3, shade 52 gives
// 200*52/255 = 40, 100*52/255 = 20 and 50*52/255 = 10, which read back as 40, 20 and 8.
TEST_F(CreaturePainting, BodyTakesTheGenomesColourOverTheBaseShading) {
  const Genome genome = colouredGenome(200, 100, 50);
  Creature* creature = makeCreature(genome);
  ASSERT_NE(creature->bodyImage.surface(), nullptr);
  EXPECT_EQ(creature->bodyImage.width(), BODY_WIDTH);
  EXPECT_EQ(creature->bodyImage.height(), BODY_HEIGHT);
  // Leaves the blink countdown far from its end, so this draw neither blinks nor draws a new
  // countdown.
  creature->blinkCountdown = 30;
  creature->draw();
  for (int column : {0, 3, 12, 27, 39}) {
    for (int row : {1, 25}) {
      const int s = shadeOf(column);
      expectColour(framePixel(BODY_LEFT + column, BODY_TOP + row),
                   quantised(200 * s / 255, 100 * s / 255, 50 * s / 255),
                   "column " + std::to_string(column) + " row " + std::to_string(row));
    }
  }
  delete creature;
}

TEST_F(CreaturePainting, PatternIsMixedThroughTheSelectedMask) {
  const Rgb patternColour{30, 220, 140};
  // Byte 3 = 15 selects pattern 7; its mask is black on the left, white on the right.
  Creature* creature = makeCreature(colouredGenome(200, 100, 50, 15, patternColour));
  creature->blinkCountdown = 30;
  creature->draw();
  for (int column : {2, 10, 25, 38}) {
    const int s = shadeOf(column);
    const int body[3] = {(200 * s / 255) & 0xF8, (100 * s / 255) & 0xFC, (50 * s / 255) & 0xF8};
    const int colour[3] = {patternColour.r, patternColour.g, patternColour.b};
    const int white[3] = {248, 252, 248};
    int mixed[3];
    for (int c = 0; c < 3; ++c) {
      // The mask reads 0 on the left half and 5-6-5 white on the right.
      const int m = maskColour(column).r == 0 ? 0 : white[c];
      // Mask weight m keeps the shaded body, while 255 - m lets in the pattern colour scaled by
      // the shade. On the left half m is 0, so column 2 shows only the shaded pattern colour.
      mixed[c] = m * body[c] / 255 + (255 - m) * colour[c] * s / (255 * 255);
    }
    expectColour(framePixel(BODY_LEFT + column, BODY_TOP + 3), quantised(mixed[0], mixed[1], mixed[2]),
                 "column " + std::to_string(column));
  }
  delete creature;
}

TEST_F(CreaturePainting, PatternSelectorUsesOnlyItsLowBits) {
  // Bytes 8 and 16 both have their low three bits at zero, the same as selector 0, so they paint
  // like an unpatterned body.
  for (std::uint8_t byte3 : {std::uint8_t{8}, std::uint8_t{16}}) {
    Creature* plain = makeCreature(colouredGenome(200, 100, 50, 0));
    Creature* sameAsPlain = makeCreature(colouredGenome(200, 100, 50, byte3, {30, 220, 140}));
    plain->blinkCountdown = sameAsPlain->blinkCountdown = 30;
    plain->draw();
    const std::uint16_t expected = rawFramePixel(BODY_LEFT + 2, BODY_TOP + 3);
    clearFrame();
    sameAsPlain->draw();
    EXPECT_EQ(rawFramePixel(BODY_LEFT + 2, BODY_TOP + 3), expected) << int(byte3);
    delete plain;
    delete sameAsPlain;
  }
}

// After the fake host loses every surface and restoreLost runs, draw must repaint the body and
// reload the mask before blitting, so both halves match the first frame.
TEST_F(CreaturePainting, LostBodyIsRepaintedBeforeItIsDrawn) {
  // Patterned, so the mask's reload shows as well (column 30 is under the white half, 5 under the black).
  Creature* creature = makeCreature(colouredGenome(200, 100, 50, 15, {30, 220, 140}));
  creature->blinkCountdown = 30;
  creature->draw();
  const std::uint16_t painted = rawFramePixel(BODY_LEFT + 30, BODY_TOP + 5);
  const std::uint16_t patterned = rawFramePixel(BODY_LEFT + 5, BODY_TOP + 5);
  ASSERT_NE(painted, 0);
  host.fake.loseSurfaces();
  restoreLost();
  clearFrame();
  creature->draw();
  EXPECT_EQ(rawFramePixel(BODY_LEFT + 30, BODY_TOP + 5), painted);
  EXPECT_EQ(rawFramePixel(BODY_LEFT + 5, BODY_TOP + 5), patterned);
  delete creature;
}

using CreatureDrawing = CreatureWorld;

// Eye image 5 (closed) wins whenever energy is below zero. A blink countdown of 2 closes the eyes,
// and 3 or 1 half-closes them. In the air, vx 1.5 looks right (3) and -1.5 looks left (2), while
// vx 1, or standing, looks ahead (1).
TEST_F(CreatureDrawing, EyesFollowTheTable) {
  struct Case {
    const char* what;
    float energy;
    int blinkBefore;
    int airborne;
    float vx;
    int eyes;
  } cases[] = {
      {"asleep", -1, 30, 1, 3, 5},
      {"blink closed", 100, 2, 0, 0, 5},
      {"blink half before", 100, 3, 0, 0, 4},
      {"blink half after", 100, 1, 0, 0, 4},
      {"jumping right", 300, 30, 1, 1.5f, 3},
      {"jumping left", 300, 30, 1, -1.5f, 2},
      {"slow hop", 300, 30, 1, 1, 1},
      {"standing", 300, 30, 0, 3, 1},
  };
  Creature* creature = makeCreature(Genome{});
  for (const Case& c : cases) {
    clearFrame();
    creature->energy = c.energy;
    creature->blinkCountdown = c.blinkBefore;
    creature->airborne = c.airborne;
    creature->vx = c.vx;
    creature->draw();
    const Rgb colour = featureColour(c.eyes);
    expectColour(framePixel(EYES_X, EYES_Y), quantised(colour.r, colour.g, colour.b), c.what);
  }
  delete creature;
}

// With energy under 100, a roll of d % 100 closes the eyes when it exceeds the energy; at 99 no
// roll can exceed it.
TEST_F(CreatureDrawing, DrowsyEyesCloseWhenTheDrawExceedsTheEnergy) {
  struct Case {
    float energy;
    bool drawAbove;  // draw mod 100 greater than the energy
    int eyes;
  } cases[] = {{0, false, 1}, {0, true, 5}, {60, false, 1}, {60, true, 5}, {99, false, 1}};
  Creature* creature = makeCreature(Genome{});
  for (const Case& c : cases) {
    clearFrame();
    creature->energy = c.energy;
    creature->blinkCountdown = 30;
    seedWhere(1, [&](const std::vector<int>& d) { return (d[0] % 100 > c.energy) == c.drawAbove; });
    creature->draw();
    const Rgb colour = featureColour(c.eyes);
    expectColour(framePixel(EYES_X, EYES_Y), quantised(colour.r, colour.g, colour.b),
                 "energy " + std::to_string(c.energy));
  }
  delete creature;
}

// Reaching the end of the countdown draws a new one, d % 20 + 50, which lies between 50 and 69.
TEST_F(CreatureDrawing, BlinkCountdownRestartsFromFiftyToSixtyNine) {
  Creature* creature = makeCreature(Genome{});
  creature->blinkCountdown = 1;
  const std::vector<int> draw = peekDraws(77, 1);
  seedRandom(77);
  creature->draw();
  EXPECT_EQ(creature->blinkCountdown, draw[0] % 20 + 50);
  const std::uint32_t after = randomState();
  creature->draw();  // no draw while counting down
  EXPECT_EQ(randomState(), after);
  delete creature;
}

// mouthFrames counts down once per draw, and the mouth shows on the two frames where it is
// positive. Magenta has no green, so a green of 0 tells the mouth apart from the body.
TEST_F(CreatureDrawing, MouthShowsForTwoFrames) {
  Creature* creature = makeCreature(Genome{});
  creature->blinkCountdown = 30;
  creature->mouthFrames = 2;
  const Rgb mouth = featureColour(6);
  for (int frame = 0; frame < 3; ++frame) {
    clearFrame();
    creature->draw();
    const bool open = frame < 2;
    const Rgb seen = framePixel(MOUTH_X, MOUTH_Y);
    EXPECT_EQ(seen.r == (mouth.r & 0xF8) && seen.b == (mouth.b & 0xF8) && seen.g == 0, open) << frame;
  }
  EXPECT_EQ(creature->mouthFrames, 0);
  delete creature;
}

// Holding stops think but not draw: the creature is still painted, and its blink countdown still
// falls from 30 to 29.
TEST_F(CreatureDrawing, HeldCreatureIsDrawnAndKeepsBlinking) {
  Creature* creature = makeCreature(colouredGenome(200, 100, 50));
  creature->held = 1;
  creature->blinkCountdown = 30;
  creature->draw();
  EXPECT_EQ(creature->blinkCountdown, 29);
  EXPECT_NE(rawFramePixel(BODY_LEFT + 30, BODY_TOP + 5), 0);
  delete creature;
}

using CreatureBox = CreatureWorld;

TEST_F(CreatureBox, BoundsAreTheBaseSizeAroundTheBody) {
  Creature* creature = makeCreature(Genome{}, 300.7f, 284.9f);
  win32::RECT box{};
  creature->bounds(&box);
  EXPECT_EQ(box.left, 280);
  EXPECT_EQ(box.right, 320);
  EXPECT_EQ(box.top, 239);
  EXPECT_EQ(box.bottom, 269);
  delete creature;
}

// The box includes its right and bottom edges, so (320, 269) hits while (279, 254) and (300, 270)
// miss. A hit takes 100 energy. Only the cases that end at 50 add 100 to the purr counter; 200
// ending at 100 adds nothing. A miss changes nothing.
TEST_F(CreatureBox, PokeHitsOnTheBoxAndCalmsTheCreature) {
  struct Case {
    int x, y;
    float energy;
    int hit;
    float energyAfter;
    int purrAdded;
  } cases[] = {
      {300, 254, 150, 1, 50, 100}, {300, 254, 200, 1, 100, 0}, {280, 239, 300, 1, 200, 0},
      {320, 269, 150, 1, 50, 100}, {279, 254, 150, 0, 150, 0}, {300, 270, 150, 0, 150, 0},
  };
  Creature* creature = makeCreature(Genome{});
  for (const Case& c : cases) {
    creature->energy = c.energy;
    creature->purrCounter = 7;
    EXPECT_EQ(creature->poke(c.x, c.y), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(creature->energy, c.energyAfter) << c.x << "," << c.y;
    EXPECT_EQ(creature->purrCounter, 7 + c.purrAdded) << c.x << "," << c.y;
  }
  delete creature;
}

using CreatureSpeech = CreatureWorld;

// Starts phrase k + 1 in the next think of a creature that is in the air.
void forcePhrase(Creature* creature, int k) {
  // Energy 400 makes the speech chance 6 in 600, and being airborne skips the jump draw.
  creature->energy = 400;
  creature->airborne = 1;
  seedWhere(2, [k](const std::vector<int>& d) { return d[0] % 600 < 6 && d[1] % 3 == k; });
}

// Positions 9 to 11 of phrase 3 read genome bytes 16 to 18, and the values 0, 20 and 39 select
// syllables 0, 0 and 19. Voice byte 255 gives frequency 350, played at 39000 samples per second
// without looping.
TEST_F(CreatureSpeech, PhraseSpeaksItsBytesSyllableBySyllableAtTheGenomesPitch) {
  Genome genome;
  genome[16] = 0;
  genome[17] = 20;
  genome[18] = 39;
  genome[20] = 255;  // voice 100
  Creature* creature = makeCreature(genome);
  forcePhrase(creature, 2);
  creature->think();
  ASSERT_EQ(creature->talkPattern, 3);
  std::vector<SoundSample*> spoken{creature->currentSyllable};
  EXPECT_EQ(creature->currentSyllable->frequency, 350);
  EXPECT_EQ(playbackRate(creature->currentSyllable), 39000u);
  EXPECT_EQ(creature->currentSyllable->loop, 0);
  EXPECT_EQ(creature->mouthFrames, 2);
  EXPECT_TRUE(sampleStatus(creature->currentSyllable).playing);

  creature->think();  // still playing: the phrase waits
  // The position moves on only once the syllable has stopped playing.
  EXPECT_EQ(creature->talkPos, 9);
  while (creature->talkPattern != 0 && spoken.size() < 5) {
    // Mixing 200 ms lets the current syllable finish, so the next think moves to the following
    // position.
    playFor(200);
    creature->think();
    if (creature->talkPattern != 0) spoken.push_back(creature->currentSyllable);
  }
  EXPECT_EQ(spoken, (std::vector<SoundSample*>{prototype->sounds[0], prototype->sounds[0], prototype->sounds[19]}));
  EXPECT_EQ(creature->talkPattern, 0);
  delete creature;
}

// At master volume 0 no syllable plays, so each think steps the phrase on, and the mouth is open
// on every frame in between.
TEST_F(CreatureSpeech, MutedPhraseRunsOneSyllablePerTickWithTheMouthOpen) {
  masterVolume = 0;
  Creature* creature = makeCreature(Genome{});
  forcePhrase(creature, 0);
  int ticks = 0;
  creature->think();
  while (creature->talkPattern != 0 && ticks < 10) {
    EXPECT_FALSE(sampleStatus(creature->currentSyllable).playing);
    clearFrame();
    creature->draw();
    const Rgb seen = framePixel(MOUTH_X, MOUTH_Y);
    EXPECT_EQ(seen.r, featureColour(6).r & 0xF8) << "tick " << ticks;
    creature->think();
    ++ticks;
  }
  EXPECT_EQ(ticks, 5);  // five syllables, then the tick that ends the phrase
  delete creature;
}

// Both creatures pick syllable 3 from byte 7, and so the same shared sample. The second start sets
// its frequency to 350 for voice byte 100.
TEST_F(CreatureSpeech, SharedSyllableRestartsAtTheLaterPitch) {
  Genome low;
  low[7] = 3;
  low[20] = 0;
  Genome high = low;
  high[20] = 100;
  Creature* first = makeCreature(low);
  Creature* second = makeCreature(high);
  forcePhrase(first, 0);
  first->think();
  forcePhrase(second, 0);
  second->think();
  EXPECT_EQ(first->currentSyllable, second->currentSyllable);
  EXPECT_EQ(second->currentSyllable->frequency, 100 + 250);
  delete first;
  delete second;
}

using CreaturePurr = CreatureWorld;

// Makes the next think of a calm creature start (or end) its purr.
void purrChanceComesUp(Creature* creature, int counter) {
  // Energy 0 keeps the jump and speech draws out; the single draw d % 20 == 0 starts the purr at
  // counter 100 and ends it at counter 10.
  creature->energy = 0;
  creature->purrCounter = counter;
  seedWhere(1, [](const std::vector<int>& d) { return d[0] % 20 == 0; });
}

// The first four purrers take the four pool samples in order, each looping. Voice byte 255 sets
// frequency 100 and rate 14000, and voice 0 gives rate 4000. The fifth creature is handed the last
// slot as well, so ending its purr stops the fourth creature's sound.
TEST_F(CreaturePurr, PoolOfFourThenTheFifthPurrsOnTheLastOne) {
  std::vector<Creature*> creatures;
  for (int i = 0; i < 5; ++i) {
    Genome genome;
    genome[20] = static_cast<std::uint8_t>(i == 0 ? 255 : 0);
    creatures.push_back(makeCreature(genome));
    purrChanceComesUp(creatures.back(), 100);
    creatures.back()->think();
    ASSERT_EQ(creatures.back()->purring, 1);
  }
  for (int i = 0; i < 4; ++i) {
    SoundSample* sample = prototype->sounds[PURR_POOL_FIRST + i];
    EXPECT_EQ(creatures[static_cast<std::size_t>(i)]->purrSample, sample);
    EXPECT_EQ(sample->loop, 1);
    EXPECT_TRUE(sampleStatus(sample).playing);
  }
  EXPECT_EQ(prototype->sounds[PURR_POOL_FIRST]->frequency, 100);
  EXPECT_EQ(playbackRate(prototype->sounds[PURR_POOL_FIRST]), 14000u);
  EXPECT_EQ(playbackRate(prototype->sounds[PURR_POOL_FIRST + 1]), 4000u);
  playFor(2000);  // looping purrs play on
  EXPECT_TRUE(sampleStatus(prototype->sounds[PURR_POOL_FIRST]).playing);

  Creature* fifth = creatures[4];
  SoundSample* last = prototype->sounds[PURR_POOL_FIRST + 3];
  EXPECT_EQ(fifth->purrSample, last);
  purrChanceComesUp(fifth, 10);
  fifth->think();
  EXPECT_EQ(fifth->purring, 0);
  EXPECT_EQ(fifth->purrSample, nullptr);
  EXPECT_FALSE(sampleStatus(last).playing);  // the fourth creature's purr was stopped
  for (Creature* creature : creatures) delete creature;
}

// Deleting a purring creature stops its sample and frees its slot, which the next purrer then
// receives.
TEST_F(CreaturePurr, DestroyedPurringCreatureStopsItsPurr) {
  Creature* creature = makeCreature(Genome{});
  purrChanceComesUp(creature, 100);
  creature->think();
  SoundSample* sample = creature->purrSample;
  ASSERT_NE(sample, nullptr);
  ASSERT_TRUE(sampleStatus(sample).playing);
  delete creature;
  EXPECT_FALSE(sampleStatus(sample).playing);

  Creature* next = makeCreature(Genome{});
  purrChanceComesUp(next, 100);
  next->think();
  EXPECT_EQ(next->purrSample, sample);  // its pool slot is free again
  delete next;
}

// Only the first think counts 100 down to 99. Later thinks while held change nothing, and the purr
// keeps playing.
TEST_F(CreaturePurr, HeldCreatureKeepsPurring) {
  Creature* creature = makeCreature(Genome{});
  purrChanceComesUp(creature, 100);
  creature->think();
  creature->held = 1;
  for (int i = 0; i < 200; ++i) creature->think();
  EXPECT_EQ(creature->purring, 1);
  EXPECT_EQ(creature->purrCounter, 99);
  EXPECT_TRUE(sampleStatus(creature->purrSample).playing);
  delete creature;
}

}  // namespace
}  // namespace creature_test
