# Time limits on the tests that would hang should the F probability's series not end.
set_tests_properties(
  FprobExtremes.EveryInputGivesAProbabilityOrNotANumber
  FprobExtremes.TheSeriesStopsAtItsTermCap
  PROPERTIES TIMEOUT 60)
