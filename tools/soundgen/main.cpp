// Synthesises the game's sounds: the effects as WAV into <out>/sfx and the
// music tracks and jingles as Ogg Vorbis into <out>/music. Run by the build.
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "music.h"

// Returns 2 when the output folder is missing from the command line, 1 when at least one file
// could not be written, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage : kvz_soundgen <dossier assets> [--report]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // The flag is recognised only as the second argument.
  const bool report = argc > 2 && std::string(argv[2]) == "--report";
  std::filesystem::create_directories(out / "sfx");
  std::filesystem::create_directories(out / "music");

  // The thread that renders a job is the only writer of ok and the measurements, so no lock is
  // needed.
  struct Job {
    std::string name;
    bool music, loop;
    std::string path;
    bool ok = false;
    double seconds = 0, loudness = 0, peak = 0;
  };
  std::vector<Job> jobs;
  for (const auto& e : synth::EFFECTS) jobs.push_back({e, false, false, (out / "sfx" / (e + ".wav")).string()});
  for (const char* t : {"menu", "quiz", "defi", "atelier", "calme"})
    jobs.push_back({t, true, true, (out / "music" / (std::string(t) + ".ogg")).string()});
  for (const char* j : {"victoire", "niveau", "badge"})
    jobs.push_back({j, true, false, (out / "music" / (std::string(j) + ".ogg")).string()});

  // Each track on its own thread: the whole set renders in a few seconds.
  std::vector<std::thread> threads;
  // Threads hold references into jobs, so the vector must be complete by now: a later push_back
  // could move the elements.
  for (auto& job : jobs)
    threads.emplace_back([&job] {
      synth::Buffer b = !job.music ? synth::effect(job.name)
                        : job.loop ? synth::track(job.name)
                                   : synth::jingle(job.name);
      job.seconds = double(b.frames()) / synth::RATE;
      job.loudness = synth::loudness_db(b);
      job.peak = synth::peak_db(b);
      job.ok = job.music ? synth::write_ogg(job.path, b, 0.5) : synth::write_wav(job.path, b, true);
    });
  // Joining must come before the results are read, and destroying a joinable thread would end the
  // program.
  for (auto& t : threads) t.join();

  int failed = 0;
  for (const auto& job : jobs) {
    // One failed write is counted and the other results are still checked.
    if (!job.ok) {
      std::fprintf(stderr, "kvz_soundgen : écriture impossible : %s\n", job.path.c_str());
      ++failed;
    }
    if (report)
      std::printf("%-14s %6.2f s  loudness %6.1f dB  peak %6.1f dBFS\n", job.name.c_str(), job.seconds, job.loudness,
                  job.peak);
  }
  return failed ? 1 : 0;
}
