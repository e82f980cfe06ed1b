// Writes the save-file fixtures with the .NET binary serializer. Every list is built with Add, as
// the game builds its lists, so the element arrays have the capacity that growth gives them.
// Usage: mono generate.exe OUTPUT_FOLDER
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

// A record of an older version of the game: no name cooldown field, no shop lists, no date.
[Serializable]
public class PlayerDataBefore053
{
    public List<float> Highscores = new List<float>();
    public ControlTypeControllerSO.ControlType ControlType;
    public bool invertVerticalAxis;
    public string resetPlayerDataDoneOnVersion = "0.0.0";
    public string resetShopsDoneOnVersion = "0.0.0";
    public LocalisationSystem.Language Language;
    public bool firstLoad = true;
    public int Money;
    public float EndlessHighscore;
}

// Writes the older class under the name the game reads.
class OldNameBinder : SerializationBinder
{
    public override void BindToName(Type serializedType, out string assemblyName, out string typeName)
    {
        assemblyName = null;
        typeName = serializedType == typeof(PlayerDataBefore053) ? "PlayerData" : null;
    }
    public override Type BindToType(string assemblyName, string typeName) { return null; }
}

static class Generate
{
    static List<T> ListOf<T>(params T[] items)
    {
        var list = new List<T>();
        foreach (var item in items) list.Add(item);
        return list;
    }

    static void Write(string folder, string name, object graph, SerializationBinder binder = null)
    {
        var formatter = new BinaryFormatter();
        if (binder != null) formatter.Binder = binder;
        using (var f = File.Create(Path.Combine(folder, name))) formatter.Serialize(f, graph);
        Console.WriteLine("wrote " + name);
    }

    static void Main(string[] args)
    {
        string folder = args.Length > 0 ? args[0] : ".";
        Directory.CreateDirectory(folder);

        Write(folder, "fresh.bin", new PlayerData());

        var shops = new PlayerData();
        shops.Highscores = ListOf(1.0f, 0.6f, 0.1f);
        shops.ControlType = ControlTypeControllerSO.ControlType.Buttons;
        shops.invertVerticalAxis = true;
        shops.resetPlayerDataDoneOnVersion = "0.6.0";
        shops.resetShopsDoneOnVersion = "0.6.0";
        shops.resetNameCooldownOnVersion = "0.6.0";
        shops.Language = LocalisationSystem.Language.Spanish;
        shops.equippedStoreItems = ListOf(0, 2, 1);
        shops.ownedStoreItems = ListOf(ListOf(true, false, true), ListOf(true), ListOf(true, true, false, false, true));
        shops.Money = 120;
        shops.EndlessHighscore = 3456.5f;
        shops.NameChanged = new DateTime(2024, 3, 1, 12, 0, 0, DateTimeKind.Local);
        Write(folder, "shops.bin", shops);

        var absent = new PlayerData();
        absent.Highscores = null;
        absent.resetNameCooldownOnVersion = null;
        absent.firstLoad = false;
        absent.Money = -7;
        Write(folder, "absent.bin", absent);

        var empty = new PlayerData();
        empty.equippedStoreItems = new List<int>();
        empty.ownedStoreItems = new List<List<bool>>();
        Write(folder, "empty.bin", empty);

        var emptyInner = new PlayerData();
        emptyInner.Highscores = ListOf(0.25f);
        emptyInner.equippedStoreItems = new List<int>();
        emptyInner.ownedStoreItems = ListOf(new List<bool>(), ListOf(true), new List<bool>());
        Write(folder, "empty-inner.bin", emptyInner);

        var grown = new PlayerData();
        grown.Highscores = ListOf(0.1f, 0.2f, 0.5f, 0.99f, 1.7f);
        grown.equippedStoreItems = ListOf(0, 1, 2, 3, 4, 5, 6, 7, 8);
        grown.ownedStoreItems = ListOf(ListOf(true, true, true, true), ListOf(true, false, true, false, true),
                                       ListOf(false), ListOf(true, true), ListOf(false, false, false, false, false, false, false, false, true));
        grown.EndlessHighscore = float.NaN;
        Write(folder, "grown.bin", grown);

        // Enough shops that the outer list's unused capacity is a long run of nulls (127).
        var many = new PlayerData();
        many.equippedStoreItems = new List<int>();
        many.ownedStoreItems = new List<List<bool>>();
        for (int i = 0; i < 129; i++)
        {
            many.equippedStoreItems.Add(i % 3);
            many.ownedStoreItems.Add(i % 2 == 0 ? new List<bool>() : ListOf(true));
        }
        Write(folder, "many-shops.bin", many);

        // One list object in 513 places: every place refers to it, and the unused capacity (511)
        // needs the null run with a 32-bit count.
        var shared = new PlayerData();
        shared.ownedStoreItems = new List<List<bool>>();
        var one = ListOf(true, false);
        for (int i = 0; i < 513; i++) shared.ownedStoreItems.Add(one);
        Write(folder, "shared-shop-list.bin", shared);

        var unspecified = new PlayerData();
        unspecified.NameChanged = new DateTime(2023, 12, 31, 23, 59, 59, 999, DateTimeKind.Unspecified).AddTicks(1234);
        Write(folder, "date-kindless.bin", unspecified);
        var utc = new PlayerData();
        utc.NameChanged = new DateTime(2025, 6, 15, 8, 30, 0, DateTimeKind.Utc);
        Write(folder, "date-utc.bin", utc);
        var local = new PlayerData();
        local.NameChanged = new DateTime(9999, 12, 31, 23, 59, 59, DateTimeKind.Local);
        Write(folder, "date-local.bin", local);

        var unicode = new PlayerData();
        unicode.resetPlayerDataDoneOnVersion = "0.6.0-ñandú";
        unicode.resetShopsDoneOnVersion = "版本 0.5.3 🚀";
        unicode.resetNameCooldownOnVersion = "0.5.8 " + new string('é', 100);
        Write(folder, "unicode.bin", unicode);

        var old = new PlayerDataBefore053();
        old.Highscores = ListOf(1.0f, 0.6f);
        old.resetPlayerDataDoneOnVersion = "0.5.2";
        old.resetShopsDoneOnVersion = "0.5.2";
        old.Money = 40;
        old.EndlessHighscore = 812f;
        Write(folder, "before-0.5.3.bin", old, new OldNameBinder());

        Write(folder, "not-player-data.bin", ListOf(1, 2, 3));
    }
}
