// Cities, universities and internet bars.

function placesPage(list, offset, limit) {
  const from = Math.max(0, offset || 0);
  return limit === undefined || limit === null ? list.slice(from) : list.slice(from, from + Math.max(0, limit));
}

// Kilometres between two positions on a sphere of the earth's radius.
function kilometresBetween(latitudeA, longitudeA, latitudeB, longitudeB) {
  const rad = Math.PI / 180;
  const dLat = (latitudeB - latitudeA) * rad;
  const dLon = (longitudeB - longitudeA) * rad;
  const h = Math.sin(dLat / 2) ** 2 + Math.cos(latitudeA * rad) * Math.cos(latitudeB * rad) * Math.sin(dLon / 2) ** 2;
  return 2 * 6371 * Math.asin(Math.min(1, Math.sqrt(h)));
}

module.exports = (ctx) => {
  const state = () => ctx.state;
  const cityOf = (id) => state().cities.find((c) => c.id === id) || null;
  const userOf = (uid) => state().users.find((u) => Number(u.uid) === Number(uid)) || null;

  return {
    University: {
      city: (university) => cityOf(university.cityId),
      administrator: (university) => university.administratorUids.map(userOf).filter(Boolean),
    },

    Query: {
      cities: (_, { offset, limit }) => placesPage(state().cities, offset, limit),
      universities: (_, { cityId }) => state().universities.filter((u) => u.cityId === cityId),
      university: (_, { id }) => state().universities.find((u) => u.id === id) || null,
    },

    // The net bars of a city, nearest first, within the range (kilometres).
    netBarsNear: ({ city, isInternetBar, latitude, longitude, range, offset, limit }) => {
      const found = state().netBars
        .filter((bar) => bar.cityId === city)
        .filter((bar) => isInternetBar === undefined || isInternetBar === null || (bar.isInternetBar !== false) === isInternetBar)
        .map((bar) => ({ bar, km: kilometresBetween(latitude || 0, longitude || 0, bar.location[0], bar.location[1]) }))
        .filter(({ km }) => range === undefined || range === null || km <= range)
        .sort((a, b) => a.km - b.km)
        .map(({ bar }) => ({ ...bar, city: cityOf(bar.cityId) }));
      return placesPage(found, offset, limit);
    },
  };
};
