# The time limits of the tests that run for minutes (ctest includes this after the programs'
# discovered tests). A whole adventure is two runs side by side of some 21 million vblanks.
set_tests_properties(AdventureRun.WholeAdventureFromTheTitles PROPERTIES TIMEOUT 1500)
