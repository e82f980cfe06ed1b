# The fuzz targets: every reader of outside input, one line each. A line names the target, the
# header in tests/fuzz that holds its check, the check (`const char* fuzz::<Check>(std::string_view)`,
# see FuzzTarget.h), the library the check needs, and its seeds: folders of files, or files,
# relative to the source tree. DICT names a libFuzzer dictionary, MAX_LEN the longest input
# (default 65536 bytes). Adding a reader is its header and one line here; see tests/fuzz/README.md.
#
# scripts/test runs each over its seeds and their mutations for RAGWING_FUZZ_SECONDS (ctest
# fuzz.<name>); tests/fuzz/run builds them with clang and libFuzzer and runs them for as long as
# asked.
ragwing_fuzz_target(nrbf NrbfFuzzInput.h RunNrbfInput ragwing_game SEEDS tests/fuzz/corpus tests/fixtures/nrbf)
ragwing_fuzz_target(localisation LocalisationCsvFuzzInput.h RunLocalisationCsvInput ragwing_game
  SEEDS tests/fuzz/localisation-corpus assets/resources/localisation.csv MAX_LEN 16384)
ragwing_fuzz_target(levels LevelFuzzInput.h RunLevelInput ragwing_content SEEDS assets/levels DICT tests/fuzz/levels.dict)
ragwing_fuzz_target(services ServicesFuzzInput.h RunServicesInput ragwing_engine SEEDS tests/fuzz/services-corpus MAX_LEN 8192)
ragwing_fuzz_target(input-script InputScriptFuzzInput.h RunInputScriptInput ragwing_engine
  SEEDS tests/fuzz/input-script-corpus DICT tests/fuzz/input-script.dict MAX_LEN 16384)
ragwing_fuzz_target(prefs PrefsFuzzInput.h RunPrefsInput ragwing_engine SEEDS tests/fuzz/prefs-corpus DICT tests/fuzz/json.dict MAX_LEN 16384)
ragwing_fuzz_target(badwords BadWordsFuzzInput.h RunBadWordsInput ragwing_game SEEDS tests/fuzz/badwords-corpus assets/resources/badwords MAX_LEN 16384)
ragwing_fuzz_target(sound-file SoundFileFuzzInput.h RunSoundFileInput ragwing_engine SEEDS tests/fuzz/sound-corpus MAX_LEN 4096)
